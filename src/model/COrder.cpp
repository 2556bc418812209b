/*
 * Constructors and setters of the node's common part; the plain constructor leaves every field at
 * its default except the text, and the editing one sets cell, links and two lines.
 */
#include "model/COrder.h"

COrder::COrder() : text("no order") {}

COrder::COrder(std::string text, int kind, int column, int row, COrder* prev, COrder* next)
    : text(std::move(text)), kind(kind), column(column), row(row), prev(prev), next(next), lines(2) {}

void COrder::SetText(std::string newText) {
    text = std::move(newText);
}

void COrder::SetLines(int n) {
    lines = n;
}

void COrder::CopyBaseFrom(const COrder& other) {
    serial = other.serial;
    kind = other.kind;
    fillColor = other.fillColor;
    textColor = other.textColor;
    lines = other.lines;
    text = other.text;
    text2 = other.text2;
}
