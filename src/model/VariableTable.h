#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/CVariable.h"

// A routine's variables keyed by identifier. Iterates in the order the variables were
// added, so that files and generated declarations come out the same every time.
class VariableTable {
public:
    using Entries = std::vector<std::unique_ptr<CVariable>>;

    // False, and nothing stored, when the id is already taken.
    bool Add(std::unique_ptr<CVariable> variable);
    CVariable* Find(std::string_view id) const;
    // Removes and destroys the variable; false when no variable has the id.
    bool Remove(std::string_view id);
    // Puts the variable in place of the one with the same id, at its position in the
    // order, and destroys the old one; false, and nothing changed, when no variable has
    // the id. A changed variable thus stays where it was in files and declarations.
    bool Replace(std::unique_ptr<CVariable> variable);
    void Clear();

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    // Hashes an id given as a view as it hashes the stored string, so that finding a
    // variable makes no copy of the id.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    Entries entries_;
    std::unordered_map<std::string, CVariable*, IdHash, std::equal_to<>> byId_;
};
