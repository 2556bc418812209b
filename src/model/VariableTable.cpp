/*
 * Keeps two structures in step: entries_ owns the variables in the order they were added, and
 * byId_ maps each id to the same raw pointer. Each change updates both, and Remove and Replace
 * find the vector slot by comparing pointers, not ids.
 */
#include "model/VariableTable.h"

#include <algorithm>

bool VariableTable::Add(std::unique_ptr<CVariable> variable) {
    // The map is checked first, so on a duplicate the vector is untouched and the refused variable
    // is destroyed on return.
    if (!byId_.emplace(variable->id, variable.get()).second) {
        return false;
    }
    entries_.push_back(std::move(variable));
    return true;
}

CVariable* VariableTable::Find(std::string_view id) const {
    auto found = byId_.find(id);
    return found != byId_.end() ? found->second : nullptr;
}

bool VariableTable::Remove(std::string_view id) {
    auto found = byId_.find(id);
    if (found == byId_.end()) {
        return false;
    }
    CVariable* variable = found->second;
    byId_.erase(found);
    // The search is linear in the table's size.
    std::erase_if(entries_, [variable](const auto& entry) { return entry.get() == variable; });
    return true;
}

bool VariableTable::Replace(std::unique_ptr<CVariable> variable) {
    auto found = byId_.find(variable->id);
    if (found == byId_.end()) {
        return false;
    }
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [old = found->second](const auto& candidate) { return candidate.get() == old; });
    // The map has to take variable.get() before the move on the next line leaves variable empty.
    found->second = variable.get();
    *entry = std::move(variable);
    return true;
}

void VariableTable::Clear() {
    byId_.clear();
    entries_.clear();
}
