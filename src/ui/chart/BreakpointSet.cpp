#include "ui/chart/BreakpointSet.h"

#include <limits>
#include <map>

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
    if (nodes_.erase(&node) > 0 || !CanHold(node)) {
        return false;
    }
    nodes_.emplace(&node, &routine);
    return true;
}

std::vector<const COrder*> BreakpointSet::In(const CRoutine& routine) const {
    std::vector<const COrder*> marked;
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
    std::unordered_map<const COrder*, const CRoutine*> live;
    for (const auto& routine : document.routines) {
        bool holdsMarks = false;
        for (const auto& entry : nodes_) {
            holdsMarks = holdsMarks || entry.second == routine.get();
        }
        if (!holdsMarks) {
            continue;
        }
        for (const COrder* node : NodesOf(*routine)) {
            auto found = nodes_.find(node);
            if (found != nodes_.end() && found->second == routine.get()) {
                live.emplace(node, routine.get());
            }
        }
    }
    nodes_ = std::move(live);
}

void BreakpointSet::Remember(const CTamar2Doc& document) {
    remembered_.clear();
    for (const auto& routine : document.routines) {
        const std::vector<COrder*> nodes = NodesOf(*routine);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (Has(nodes[i])) {
                remembered_.push_back({routine->name, i, nodes[i]->kind, nodes[i]->text, nodes[i]->text2});
            }
        }
    }
    nodes_.clear();
}

void BreakpointSet::Restore(const CTamar2Doc& document) {
    std::map<std::string, std::vector<COrder*>> nodesByRoutine;
    for (const Remembered& mark : remembered_) {
        const CRoutine* routine = document.FindRoutine(mark.routine);
        if (routine == nullptr) {
            continue;
        }
        auto [entry, added] = nodesByRoutine.try_emplace(mark.routine);
        if (added) {
            entry->second = NodesOf(*routine);
        }
        const std::vector<COrder*>& nodes = entry->second;
        const COrder* nearest = nullptr;
        std::size_t nearestDistance = std::numeric_limits<std::size_t>::max();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const COrder& node = *nodes[i];
            const std::size_t distance = i > mark.index ? i - mark.index : mark.index - i;
            if (node.kind == mark.kind && node.text == mark.text && node.text2 == mark.text2 && !Has(&node) &&
                distance < nearestDistance) {
                nearest = &node;
                nearestDistance = distance;
            }
        }
        if (nearest != nullptr) {
            nodes_.emplace(nearest, routine);
        }
    }
    remembered_.clear();
}
