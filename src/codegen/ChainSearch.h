#pragma once
// Searches over a routine's chain in the order generators write it: a two-way branch, its
// YES branch, its NO branch, then what follows the branch. Iterative, so deep nesting never
// exhausts the stack.

#include <vector>

#include "model/COrder.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"

// The first node from start on for which match(node) is true, or null. The walk ends at
// stop (not matched), after the routine's terminating end node, and at the join that
// closes a branch the walk started inside (that join is still offered to match).
template <class Match>
COrder* FindInChain(COrder* start, const COrder* stop, Match&& match) {
    std::vector<COrderIf*> open;  // branches whose YES branch is being walked
    COrder* node = start;
    while (node != nullptr && node != stop) {
        if (match(*node)) {
            return node;
        }
        if (node->kind == ORDER_IF) {
            if (auto* branch = dynamic_cast<COrderIf*>(node)) {
                open.push_back(branch);
                node = branch->next;
                continue;
            }
        }
        if (node->kind == ORDER_JOIN) {
            auto* join = dynamic_cast<COrderJoin*>(node);
            if (open.empty() || join == nullptr) {
                return nullptr;  // the end of the branch this walk started in
            }
            if (join->isNoSide == 0) {
                node = open.back()->noBranch;
                continue;
            }
            open.pop_back();
        }
        node = node->next;
    }
    return nullptr;
}
