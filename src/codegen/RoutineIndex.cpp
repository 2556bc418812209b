#include "codegen/RoutineIndex.h"

#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"

void RoutineIndex::Add(COrder& node) {
    nodes_.push_back(&node);
    if (node.kind == ORDER_JUMP) {
        if (auto* jump = dynamic_cast<COrderJump*>(&node)) {
            jumps_.push_back(jump);
            indexed_ = false;
        }
    }
}

void RoutineIndex::AddVariables(const CRoutine& routine) {
    variablesByName_.reserve(routine.locals.size() + routine.arguments.size());
    for (const VariableTable* table : {&routine.locals, &routine.arguments}) {
        for (const auto& variable : *table) {
            variablesByName_.try_emplace(variable->name, variable.get());  // the first of a name stays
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

CVariable* RoutineIndex::VariableNamed(std::string_view name) const {
    const auto found = variablesByName_.find(name.substr(0, cp932::Find(name, '[')));
    return found != variablesByName_.end() ? found->second : nullptr;
}
