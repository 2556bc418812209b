/*
 * Fills and queries a map from name views to one routine's variables.
 */
#include "codegen/RoutineIndex.h"

#include "model/CRoutine.h"
#include "model/Cp932.h"

void RoutineIndex::AddVariables(const CRoutine& routine) {
    // The keys are views into the variables' own names, so the variables must outlive the index.
    // Locals are added first, so a local hides an argument of the same name.
    variablesByName_.reserve(routine.locals.size() + routine.arguments.size());
    for (const VariableTable* table : {&routine.locals, &routine.arguments}) {
        for (const auto& variable : *table) {
            variablesByName_.try_emplace(variable->name, variable.get());  // the first of a name stays
        }
    }
}

CVariable* RoutineIndex::VariableNamed(std::string_view name) const {
    // "a[3]" looks up "a". A name with no '[' is looked up whole.
    const auto found = variablesByName_.find(name.substr(0, cp932::Find(name, '[')));
    return found != variablesByName_.end() ? found->second : nullptr;
}
