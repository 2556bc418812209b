#pragma once
// What a generator learns of a variable item without rendering or reading it: it asks this
// of every variable it writes, and rendering the item, or reading it, would read an
// element's index once more.

#include <optional>
#include <string_view>

#include "expr/ExpressionReader.h"
#include "expr/ExpressionText.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace codegen {

// The format of a variable item as the renderer's format query gives it: what follows the
// variable's identifier and "|" in the item ("v" id "|", an element's index "!&" ... "&!",
// the format, the closing marker), an element's index left out; the renderer's error text
// for an element item without its index. The variable is the item's.
inline std::string_view ItemFormat(const CVariable& variable, std::string_view item) {
    const std::string_view suffix = item.substr(cp932::Find(item, '|') + 1);
    if (!variable.IsArray()) {
        return suffix;
    }
    const std::size_t open = suffix.starts_with('!') ? cp932::Find(suffix, "!&") : std::string_view::npos;
    const std::size_t close = open == std::string_view::npos ? open : cp932::Find(suffix, "&!", open + 2);
    return close == std::string_view::npos ? std::string_view("!array error!") : suffix.substr(close + 2);
}

// The payload of a text that is one item ("&%" payload "&%"); empty for any other text.
inline std::string_view ItemPayload(std::string_view text) {
    if (!text.starts_with(expr::kItemMarker) ||
        expr::FindItemMarker(text, expr::kItemMarker.size()) + expr::kItemMarker.size() != text.size()) {
        return {};
    }
    return text.substr(expr::kItemMarker.size(), text.size() - 2 * expr::kItemMarker.size());
}

// The variable of a variable item's payload ("v" id "|" ...), as the reader finds it; null
// for another payload or an unknown identifier.
inline const CVariable* PayloadVariable(const expr::ExpressionReader& reader, std::string_view payload) {
    const std::size_t bar = cp932::Find(payload, '|');
    if (!payload.starts_with('v') || bar == std::string_view::npos || bar == 1) {
        return nullptr;
    }
    return reader.FindById(payload.substr(1, bar - 1)).variable;
}

inline bool IsNumberType(int type) {
    return type == TYPE_INT || type == TYPE_LONG || type == TYPE_REAL;
}

// A variable item that prints without being read: a variable of a number type that is no
// array, or an element of an array of numbers indexed by one integer variable.
struct SimpleItem {
    const CVariable* variable = nullptr;
    const CVariable* index = nullptr;  // an element's; null for a variable
};

// What the item names when it is such an item, as typed without blanks: "&%v" id "|" format
// "&%", or "&%v" id "|!&$&v" id "|" format "$&&!" format "&%". The reader reads it as that
// variable or element, which prints as the variable's name, or the array's with the index
// variable's in brackets. Nothing for any other item. Given the item's payload (between its
// markers), or a text that is one item.
inline std::optional<SimpleItem> SimpleItemOfPayload(const expr::ExpressionReader& reader, std::string_view payload) {
    const CVariable* variable = PayloadVariable(reader, payload);
    if (variable == nullptr) {
        return std::nullopt;
    }
    if (!variable->IsArray()) {
        return IsNumberType(variable->type) ? std::optional(SimpleItem{variable}) : std::nullopt;
    }
    if (!IsNumberType(variable->ElementType())) {
        return std::nullopt;
    }
    constexpr std::string_view kOpen = "!&";
    constexpr std::string_view kClose = "&!";
    constexpr std::string_view kEscaped = expr::kEscapedMarker;
    const std::string_view suffix = payload.substr(cp932::Find(payload, '|') + 1);
    const std::size_t close = suffix.starts_with(kOpen) ? cp932::Find(suffix, kClose, kOpen.size()) : std::string_view::npos;
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // One escaped item: its markers the only ones in the index.
    const std::string_view index = suffix.substr(kOpen.size(), close - kOpen.size());
    if (!index.starts_with(kEscaped) || cp932::Find(index, kEscaped, kEscaped.size()) + kEscaped.size() != index.size()) {
        return std::nullopt;
    }
    const CVariable* indexVariable =
        PayloadVariable(reader, index.substr(kEscaped.size(), index.size() - 2 * kEscaped.size()));
    if (indexVariable == nullptr || (indexVariable->type != TYPE_INT && indexVariable->type != TYPE_LONG)) {
        return std::nullopt;
    }
    return SimpleItem{variable, indexVariable};
}

inline std::optional<SimpleItem> SimpleItemOf(const expr::ExpressionReader& reader, std::string_view text) {
    return SimpleItemOfPayload(reader, ItemPayload(text));
}

}  // namespace codegen
