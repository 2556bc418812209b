/*
 * Holds breakpoint marks as a map from node pointer to the routine that owns it. Node pointers go
 * stale when the document's routines are rebuilt, so Remember must run before a rebuild and
 * Restore after it. Remember turns each mark into the routine's name, the node's index in file
 * order and a snapshot of every figure's content. Restore uses Follow to place each mark on a new
 * node. Prune handles ordinary edits, dropping marks on nodes no longer reachable in any chain.
 */
#include "ui/chart/BreakpointSet.h"

#include <limits>

#include "model/COrder.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"

namespace {

// The routine's nodes in file order.
std::vector<COrder*> NodesOf(const CRoutine& routine) {
    std::vector<COrder*> nodes;
    ForEachInFileOrder(routine.head, [&nodes](COrder* node) { nodes.push_back(node); });
    return nodes;
}

}  // namespace

bool BreakpointSet::CanHold(const COrder& node) {
    return !IsCompanionKind(node.kind);
}

bool BreakpointSet::Toggle(const CRoutine& routine, const COrder& node) {
    // When erase removes a mark, Toggle has just cleared it and reports false; otherwise a figure
    // that cannot hold a mark is refused.
    if (nodes_.erase(&node) > 0 || !CanHold(node)) {
        return false;
    }
    nodes_.emplace(&node, &routine);
    return true;
}

std::vector<const COrder*> BreakpointSet::In(const CRoutine& routine) const {
    std::vector<const COrder*> marked;
    // The result follows the map's order, not the chart's.
    for (const auto& [node, owner] : nodes_) {
        if (owner == &routine) {
            marked.push_back(node);
        }
    }
    return marked;
}

std::unordered_set<const COrder*> BreakpointSet::All() const {
    std::unordered_set<const COrder*> all;
    for (const auto& entry : nodes_) {
        all.insert(entry.first);
    }
    return all;
}

void BreakpointSet::Clear() {
    nodes_.clear();
    remembered_.clear();
}

void BreakpointSet::Prune(const CTamar2Doc& document) {
    if (nodes_.empty()) {
        return;
    }
    // Rebuilds the map from nodes reached by walking the chains, so a mark on a deleted node is
    // dropped without its pointer ever being dereferenced.
    std::unordered_map<const COrder*, const CRoutine*> live;
    for (const auto& routine : document.routines) {
        bool holdsMarks = false;
        for (const auto& entry : nodes_) {
            holdsMarks = holdsMarks || entry.second == routine.get();
        }
        // Routines that hold no mark are not walked at all.
        if (!holdsMarks) {
            continue;
        }
        for (const COrder* node : NodesOf(*routine)) {
            auto found = nodes_.find(node);
            // The owner must also match; a node found under another routine is dropped.
            if (found != nodes_.end() && found->second == routine.get()) {
                live.emplace(node, routine.get());
            }
        }
    }
    nodes_ = std::move(live);
}

std::vector<BreakpointSet::Content> BreakpointSet::ContentsOf(const std::vector<COrder*>& nodes) {
    std::vector<Content> contents;
    contents.reserve(nodes.size());
    for (const COrder* node : nodes) {
        contents.push_back({node->kind, node->text, node->text2});
    }
    return contents;
}

void BreakpointSet::Remember(const CTamar2Doc& document) {
    remembered_.clear();
    for (const auto& routine : document.routines) {
        const std::vector<COrder*> nodes = NodesOf(*routine);
        Remembered marks{routine->name, {}, {}};
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (Has(nodes[i])) {
                marks.marked.push_back(i);
            }
        }
        // Routines without marks store nothing, not even their content snapshot.
        if (!marks.marked.empty()) {
            marks.figures = ContentsOf(nodes);
            remembered_.push_back(std::move(marks));
        }
    }
    // The pointers are dropped now because the rebuild leaves them dangling.
    nodes_.clear();
}

std::optional<std::size_t> BreakpointSet::Follow(const std::vector<Content>& before, const std::vector<Content>& after,
                                                 std::size_t index) {
    // The figures alike from the start and from the end frame the part that changed.
    std::size_t head = 0;
    // Worked example: before A B C D and after A X Y C D give head 1 and tail 2. C, at index 2,
    // goes to 2 - 4 + 5 = 3. A stays at 0. B finds no equal figure between X and Y and loses its
    // mark.
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // Limiting tail to what remains after head keeps the matched start and end from overlapping.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    if (index < head) {
        return index;
    }
    if (index >= before.size() - tail) {
        // The subtraction can wrap in size_t, but adding after.size() restores the exact index,
        // which is never negative.
        return index - before.size() + after.size();
    }
    if (before.size() == after.size()) {
        return index;  // figures changed in place
    }
    std::optional<std::size_t> nearest;
    std::size_t nearestDistance = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = head; i < after.size() - tail; ++i) {
        const std::size_t distance = i > index ? i - index : index - i;
        // On a distance tie, the strict less keeps the earlier figure.
        if (after[i] == before[index] && distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void BreakpointSet::Restore(const CTamar2Doc& document) {
    for (const Remembered& marks : remembered_) {
        // Routines are matched by name, so a routine that was renamed or removed loses its
        // remembered marks.
        const CRoutine* routine = document.FindRoutine(marks.routine);
        if (routine == nullptr) {
            continue;
        }
        const std::vector<COrder*> nodes = NodesOf(*routine);
        const std::vector<Content> figures = ContentsOf(nodes);
        for (std::size_t index : marks.marked) {
            if (const std::optional<std::size_t> now = Follow(marks.figures, figures, index)) {
                // When two remembered marks land on the same node, emplace keeps a single mark.
                nodes_.emplace(nodes[*now], routine);
            }
        }
    }
    remembered_.clear();
}
