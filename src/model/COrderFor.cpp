/*
 * Constructs counted-loop heads and keeps each head's box height tied to its text. Clone builds a
 * default node and fills it with CopyFrom, so the copy gets the loop's three strings as well as
 * the base fields.
 */
#include "model/COrderFor.h"

COrderFor::COrderFor() {
    kind = ORDER_FOR;
}

COrderFor::COrderFor(std::string text, int column, int row, COrder* prev, COrder* next)
    : COrder(std::move(text), ORDER_FOR, column, row, prev, next) {
    fillColor = 0xFFF0F0;
    textColor = 0x323296;
}

std::unique_ptr<COrder> COrderFor::Clone() const {
    auto copy = std::make_unique<COrderFor>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderFor::SetText(std::string newText) {
    COrder::SetText(std::move(newText));
    // The height is recomputed after the base SetText, so it always follows the text just stored.
    SetLines(text.empty() ? 1 : 2);
}

void COrderFor::CopyFrom(const COrderFor& other) {
    countText = other.countText;
    indexRef = other.indexRef;
    counterName = other.counterName;
    CopyBaseFrom(other);
}
