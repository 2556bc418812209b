/*
 * Constructs branch-end markers that know the IF owning them. Clones copy only base fields, so a
 * cloned join starts with a null partner and owner.
 */
#include "model/COrderJoin.h"

COrderJoin::COrderJoin() {
    kind = ORDER_JOIN;
}

COrderJoin::COrderJoin(std::string text, int column, int row, COrder* prev, COrder* next, COrderIf* owner)
    : COrder(std::move(text), ORDER_JOIN, column, row, prev, next), owner(owner) {
    fillColor = 0xFFFFFF;
    textColor = 0xFF6464;
    // Set after the base constructor, so a join is one line high whatever height the base gave it.
    lines = 1;
}

std::unique_ptr<COrder> COrderJoin::Clone() const {
    auto copy = std::make_unique<COrderJoin>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderJoin::CopyFrom(const COrderJoin& other) {
    CopyBaseFrom(other);
}
