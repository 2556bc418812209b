/*
 * Holds up to kMaxConditions condition texts, their count and andMode; Clone copies these and then
 * the common part, the editing constructor sets its own colours, and the plain one marks it
 * ORDER_IF.
 */
#include "model/COrderCondition.h"

COrderCondition::COrderCondition() {
    kind = ORDER_IF;
}

COrderCondition::COrderCondition(std::string text, int kind, int column, int row, COrder* prev, COrder* next)
    : COrder(std::move(text), kind, column, row, prev, next) {
    fillColor = 0xFFF0F0;
    textColor = 0xFF0000;
}

std::unique_ptr<COrder> COrderCondition::Clone() const {
    auto copy = std::make_unique<COrderCondition>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderCondition::CopyFrom(const COrderCondition& other) {
    conditionCount = other.conditionCount;
    // Copies only the slots in use, and never past the array even when the count is larger.
    for (int slot = 0; slot < conditionCount && slot < kMaxConditions; ++slot) {
        conditions[slot] = other.conditions[slot];
    }
    andMode = other.andMode;
    CopyBaseFrom(other);
}

void COrderCondition::AddCondition(std::string condition) {
    if (conditionCount >= 0 && conditionCount < kMaxConditions) {
        conditions[conditionCount++] = std::move(condition);
    }
}

void COrderCondition::SetConditionCount(int n) {
    conditionCount = n;
    // A full node takes kMaxConditions lines, any other count one line more: two conditions give
    // three lines.
    SetLines(n == kMaxConditions ? kMaxConditions : n + 1);
}

void COrderCondition::SetCondition(int slot, std::string condition) {
    if (slot >= 0 && slot < kMaxConditions) {
        conditions[slot] = std::move(condition);
    }
}
