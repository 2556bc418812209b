#pragma once
// One routine's variables by name, as a generator asks for them again and again (direct
// code asks for every word it holds), so that each look-up takes constant time. Built when
// the generator is made; a generator lives for one run, while the variables stand still.

#include <string_view>
#include <unordered_map>

class CRoutine;
class CVariable;

class RoutineIndex {
public:
    // Records the routine's variables (own variables, then arguments) by name.
    void AddVariables(const CRoutine& routine);

    // The variable whose name is the name up to its first "[" (at a character boundary),
    // as CRoutine::FindVariableByName finds it: the first of that name among the own
    // variables, then the arguments; null when none has it.
    CVariable* VariableNamed(std::string_view name) const;

private:
    std::unordered_map<std::string_view, CVariable*> variablesByName_;  // views of the names
};
