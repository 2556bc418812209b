/*
 * Constructs loop-end nodes bound to their head and keeps their height at one line without text
 * and two with. Clones copy only base fields, so a clone's head is null.
 */
#include "model/COrderLoopEnd.h"

COrderLoopEnd::COrderLoopEnd() {
    kind = ORDER_LOOP_END;
}

COrderLoopEnd::COrderLoopEnd(std::string text, int column, int row, COrder* prev, COrder* next, COrder* head)
    : COrder(std::move(text), ORDER_LOOP_END, column, row, prev, next), head(head) {
    fillColor = 0xFFF0F0;
    textColor = 0x32325A;
    // The height is set directly here, not through SetText. this->text is needed because the
    // parameter of the same name has already been moved from.
    lines = this->text.empty() ? 1 : 2;
}

std::unique_ptr<COrder> COrderLoopEnd::Clone() const {
    auto copy = std::make_unique<COrderLoopEnd>();
    copy->CopyFrom(*this);
    return copy;
}

void COrderLoopEnd::SetText(std::string newText) {
    COrder::SetText(std::move(newText));
    SetLines(text.empty() ? 1 : 2);
}

void COrderLoopEnd::CopyFrom(const COrderLoopEnd& other) {
    CopyBaseFrom(other);
}
