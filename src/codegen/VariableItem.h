#pragma once
// What a generator learns of a variable item without rendering or reading it: it asks this
// of every variable it writes, and rendering the item, or reading it, would read an
// element's index once more.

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

// The variable when the text is one item ("&%v" id "|" format "&%") of a variable of a
// number type that is no array: the reader reads such a text as the variable alone, which
// prints as its name. Null for any other text.
inline const CVariable* ScalarItemVariable(const expr::ExpressionReader& reader, std::string_view text) {
    constexpr std::string_view kOpening = "&%v";
    if (!text.starts_with(kOpening) || expr::FindItemMarker(text, expr::kItemMarker.size()) + 2 != text.size()) {
        return nullptr;
    }
    const std::string_view payload = text.substr(kOpening.size(), text.size() - kOpening.size() - 2);
    const std::size_t bar = cp932::Find(payload, '|');
    if (bar == std::string_view::npos || bar == 0) {
        return nullptr;
    }
    const CVariable* variable = reader.FindById(payload.substr(0, bar)).variable;
    const bool number = variable != nullptr && (variable->type == TYPE_INT || variable->type == TYPE_LONG ||
                                                 variable->type == TYPE_REAL);
    return number ? variable : nullptr;
}

}  // namespace codegen
