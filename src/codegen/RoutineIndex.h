#pragma once
// One routine's nodes as a generator needs them again and again: all of them in file order
// (a branch's NO branch before its YES branch), its jumps in file order, the first jump to
// each target, and its variables by name, so that numbering, labels and the names of
// direct code take constant time each. Built with one walk when the generator is made; a
// generator lives for one run, while the chain and the variables stand still.

#include <string_view>
#include <unordered_map>
#include <vector>

class COrder;
class COrderJump;
class CRoutine;
class CVariable;

class RoutineIndex {
public:
    // Records the next node in file order.
    void Add(COrder& node);
    // Records the routine's variables (own variables, then arguments) by name.
    void AddVariables(const CRoutine& routine);

    const std::vector<COrder*>& Nodes() const { return nodes_; }
    const std::vector<COrderJump*>& Jumps() const { return jumps_; }
    // The first jump (of any type) whose target is the node, or null: the one a search from
    // the routine's first node meets first.
    COrderJump* FirstJumpTo(const COrder* target);
    // The variable whose name is the name up to its first "[" (at a character boundary),
    // as CRoutine::FindVariableByName finds it: the first of that name among the own
    // variables, then the arguments; null when none has it.
    CVariable* VariableNamed(std::string_view name) const;

private:
    std::vector<COrder*> nodes_;
    std::vector<COrderJump*> jumps_;
    std::unordered_map<const COrder*, COrderJump*> firstByTarget_;  // built when first asked
    bool indexed_ = false;
    std::unordered_map<std::string_view, CVariable*> variablesByName_;  // views of the names
};
