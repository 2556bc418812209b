#include "codegen/RoutineIndex.h"

#include "model/COrderJump.h"

void RoutineIndex::Add(COrder& node) {
    nodes_.push_back(&node);
    if (node.kind == ORDER_JUMP) {
        if (auto* jump = dynamic_cast<COrderJump*>(&node)) {
            jumps_.push_back(jump);
            indexed_ = false;
        }
    }
}

COrderJump* RoutineIndex::FirstJumpTo(const COrder* target) {
    if (!indexed_) {
        firstByTarget_.clear();
        for (COrderJump* jump : jumps_) {
            if (jump->target != nullptr) {
                firstByTarget_.try_emplace(jump->target, jump);
            }
        }
        indexed_ = true;
    }
    const auto first = firstByTarget_.find(target);
    return first != firstByTarget_.end() ? first->second : nullptr;
}
