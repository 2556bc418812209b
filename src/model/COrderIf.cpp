/*
 * Constructs two-way branch nodes with their colours. Cloning goes through the condition copy, so
 * a clone carries the conditions and AND/OR mode but starts with a null NO branch.
 */
#include "model/COrderIf.h"

COrderIf::COrderIf() = default;

COrderIf::COrderIf(std::string text, int column, int row, COrder* prev, COrder* next)
    : COrderCondition(std::move(text), ORDER_IF, column, row, prev, next) {
    fillColor = 0xE1E1FF;
    textColor = 0xFF0000;
}

std::unique_ptr<COrder> COrderIf::Clone() const {
    auto copy = std::make_unique<COrderIf>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderIf::CopyFrom(const COrderIf& other) {
    COrderCondition::CopyFrom(other);
}
