#pragma once
// The instruction node: the common part of every kind. Nodes are linked into chains by
// prev/next; the routine owns them (see ChainWalk.h for the walks that respect ownership).

#include <cstdint>
#include <memory>
#include <string>

#include "model/OrderKind.h"

using COLORREF = std::uint32_t;  // 0x00BBGGRR

class COrder {
public:
    // Plain construction, used by the reader: every field at its default.
    COrder();
    // Editing construction: the given text, kind, cell and links; lines 2.
    COrder(std::string text, int kind, int column, int row, COrder* prev, COrder* next);
    virtual ~COrder() = default;
    COrder(const COrder&) = delete;
    COrder& operator=(const COrder&) = delete;

    virtual void SetText(std::string newText);
    virtual void SetLines(int n);
    // Copies serial, kind, colours, lines and both texts; never the cell or a link.
    virtual void CopyBaseFrom(const COrder& other);
    // A new node of the same class with the copied content and no links.
    virtual std::unique_ptr<COrder> Clone() const = 0;

    void SetPosition(int newColumn, int newRow) {
        column = newColumn;
        row = newRow;
    }
    void SetKind(int k) { kind = k; }
    void SetText2(std::string newText) { text2 = std::move(newText); }
    void SetFillColor(COLORREF color) { fillColor = color; }
    void SetTextColor(COLORREF color) { textColor = color; }
    void SetPrev(COrder* node) { prev = node; }
    void SetNext(COrder* node) { next = node; }
    void SetSerial(int value) { serial = value; }

    const std::string& GetText() const { return text; }
    const std::string& GetText2() const { return text2; }
    int GetKind() const { return kind; }
    int GetColumn() const { return column; }
    int GetRow() const { return row; }
    COLORREF GetFillColor() const { return fillColor; }
    COLORREF GetTextColor() const { return textColor; }
    COrder* GetPrev() const { return prev; }
    COrder* GetNext() const { return next; }
    int GetLines() const { return lines; }
    int GetSerial() const { return serial; }

    std::string text;
    std::string text2;
    std::int32_t kind = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    COLORREF fillColor = 0xC8FFFF;
    COLORREF textColor = 0;
    COrder* prev = nullptr;  // not owned
    COrder* next = nullptr;  // owned unless this is a NO-side join (see ChainWalk.h)
    std::int32_t lines = 1;
    std::int32_t serial = 0;

protected:
    // Makes a node of the concrete class with the plain construction and copies into it.
    template <class Node>
    static std::unique_ptr<COrder> CloneBase(const Node& self) {
        auto copy = std::make_unique<Node>();
        copy->CopyBaseFrom(self);
        return copy;
    }
};
