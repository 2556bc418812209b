#pragma once
// One routine's nodes as a generator needs them again and again: all of them in file order
// (a branch's NO branch before its YES branch), its jumps in file order, and the first jump
// to each target, so that numbering and labels take constant time per node. Built with one
// walk when the generator is made; a generator lives for one run, while the chain stands
// still.

#include <unordered_map>
#include <vector>

class COrder;
class COrderJump;

class RoutineIndex {
public:
    // Records the next node in file order.
    void Add(COrder& node);

    const std::vector<COrder*>& Nodes() const { return nodes_; }
    const std::vector<COrderJump*>& Jumps() const { return jumps_; }
    // The first jump (of any type) whose target is the node, or null: the one a search from
    // the routine's first node meets first.
    COrderJump* FirstJumpTo(const COrder* target);

private:
    std::vector<COrder*> nodes_;
    std::vector<COrderJump*> jumps_;
    std::unordered_map<const COrder*, COrderJump*> firstByTarget_;  // built when first asked
    bool indexed_ = false;
};
