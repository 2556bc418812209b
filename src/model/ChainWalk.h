#pragma once
// Walks over a routine's chain of nodes that respect its ownership: every node owned by
// the chain is met exactly once, in the numbering order of program files (the main chain,
// and at each IF first its whole NO branch, then its YES branch and what follows).
// Iterative, so deep nesting never exhausts the stack.

#include <vector>

#include "model/COrder.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"

// Calls visit(node) for every node owned by the chain starting at start. The visitor
// must not unlink or destroy nodes.
template <class Visitor>
void ForEachInFileOrder(COrder* start, Visitor&& visit) {
    std::vector<COrderIf*> pendingYesBranches;
    COrder* node = start;
    for (;;) {
        while (node != nullptr) {
            visit(node);
            if (auto* branch = node->kind == ORDER_IF ? dynamic_cast<COrderIf*>(node) : nullptr) {
                pendingYesBranches.push_back(branch);
                node = branch->noBranch;
                continue;
            }
            if (node->kind == ORDER_JOIN) {
                auto* join = dynamic_cast<COrderJoin*>(node);
                if (join != nullptr && join->isNoSide == 1) {
                    break;  // the NO-side join's next belongs to the YES side
                }
            }
            node = node->next;
        }
        if (pendingYesBranches.empty()) {
            return;
        }
        node = pendingYesBranches.back()->next;
        pendingYesBranches.pop_back();
    }
}

// The numbering walk: serials from first onward in file order; the terminating end node
// gets 0 and each loop end takes its head's serial as headSerial.
void NumberChain(COrder* start, int first);

// Deletes every node the chain starting at start owns.
void DestroyChain(COrder* start);

// Puts b after a: a's next becomes b and b's prev a; after a join, its partner's next
// becomes b as well. False, and nothing linked, when either node is missing.
bool Link(COrder* a, COrder* b);

// Splices node in between after and after's next (both links of the old next included).
bool InsertAfter(COrder* after, COrder* node);
