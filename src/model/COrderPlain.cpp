/*
 * Constructs the nodes that have no fields of their own and picks their colours by kind. Comment
 * and input nodes get fixed pairs, and every other kind gets the default pair.
 */
#include "model/COrderPlain.h"

COrderPlain::COrderPlain() = default;

COrderPlain::COrderPlain(std::string text, int kind, int column, int row, COrder* prev, COrder* next)
    : COrder(std::move(text), kind, column, row, prev, next) {
    // For example, ORDER_CAPTION falls to the default pair here, and ChainEditor::AddIf then
    // recolours it with Colour.
    switch (kind) {
    case ORDER_COMMENT:
        fillColor = 0xFFFFFF;
        textColor = 0x009900;
        break;
    case ORDER_INPUT:
        fillColor = 0xDDFFFF;
        textColor = 0xFF2030;
        break;
    default:  // captions get their colours from the caller after construction
        fillColor = 0xDDFFFF;
        textColor = 0x000000;
        break;
    }
}

std::unique_ptr<COrder> COrderPlain::Clone() const {
    return CloneBase(*this);
}
