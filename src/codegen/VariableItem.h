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

// The variable when the text is one item ("&%v" id "|" format "&%") of a variable of a
// number type that is no array: the reader reads such a text as the variable alone, which
// prints as its name. Null for any other text.
inline const CVariable* ScalarItemVariable(const expr::ExpressionReader& reader, std::string_view text) {
    const CVariable* variable = PayloadVariable(reader, ItemPayload(text));
    return variable != nullptr && IsNumberType(variable->type) ? variable : nullptr;
}

// An element whose index is one variable.
struct SimpleElement {
    const CVariable* array = nullptr;
    const CVariable* index = nullptr;
};

// The array and the index when the text is one element item of an array of numbers whose
// index is one item of an integer variable, without blanks ("&%v" id "|!&$&v" id "|" format
// "$&&!" format "&%"): the reader reads it as that element, which prints as the array's name
// and the index's in brackets. Nothing for any other text.
inline std::optional<SimpleElement> SimpleElementItem(const expr::ExpressionReader& reader, std::string_view text) {
    const std::string_view payload = ItemPayload(text);
    const CVariable* array = PayloadVariable(reader, payload);
    if (array == nullptr || !array->IsArray() || !IsNumberType(array->ElementType())) {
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
    const CVariable* variable =
        PayloadVariable(reader, index.substr(kEscaped.size(), index.size() - 2 * kEscaped.size()));
    if (variable == nullptr || (variable->type != TYPE_INT && variable->type != TYPE_LONG)) {
        return std::nullopt;
    }
    return SimpleElement{array, variable};
}

}  // namespace codegen
