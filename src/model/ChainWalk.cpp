/*
 * Numbers, frees and links chain nodes. NumberChain and DestroyChain go through
 * ForEachInFileOrder, and Link keeps both joins of a branch pair leading to the same next node,
 * which InsertAfter relies on when it splices after a join.
 */
#include "model/ChainWalk.h"

#include "model/COrderLoopEnd.h"

void NumberChain(COrder* start, int first) {
    int serial = first;
    ForEachInFileOrder(start, [&serial](COrder* node) {
        node->serial = serial++;
        if (node->kind == ORDER_END && node->next == nullptr) {
            // Only the terminating end, the one with no next, gets 0; an end node that has a next
            // keeps its serial.
            node->serial = 0;
        } else if (node->kind == ORDER_LOOP_END) {
            auto* loopEnd = dynamic_cast<COrderLoopEnd*>(node);
            if (loopEnd != nullptr) {
                loopEnd->headSerial = loopEnd->head != nullptr ? loopEnd->head->serial : 0;
            }
        }
    });
}

void DestroyChain(COrder* start) {
    std::vector<COrder*> owned;
    // Collected first, because deleting inside the walk would free a node before its next is read.
    ForEachInFileOrder(start, [&owned](COrder* node) { owned.push_back(node); });
    for (COrder* node : owned) {
        delete node;
    }
}

bool Link(COrder* a, COrder* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    a->next = b;
    b->prev = a;
    if (a->kind == ORDER_JOIN) {
        auto* join = dynamic_cast<COrderJoin*>(a);
        if (join != nullptr && join->partner != nullptr) {
            join->partner->next = b;
        }
    }
    return true;
}

bool InsertAfter(COrder* after, COrder* node) {
    if (after == nullptr || node == nullptr) {
        return false;
    }
    COrder* oldNext = after->next;
    Link(after, node);
    node->next = oldNext;
    if (oldNext != nullptr) {
        oldNext->prev = node;
    }
    return true;
}
