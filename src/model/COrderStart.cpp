/*
 * Constructs start nodes, which always have a null previous node, and clones them through
 * CloneBase.
 */
#include "model/COrderStart.h"

COrderStart::COrderStart() {
    kind = ORDER_START;
}

COrderStart::COrderStart(std::string text, int column, int row, COrder* next)
    : COrder(std::move(text), ORDER_START, column, row, nullptr, next) {
    fillColor = 0xFFFFFF;
    textColor = 0x0000C8;
}

std::unique_ptr<COrder> COrderStart::Clone() const {
    return CloneBase(*this);
}
