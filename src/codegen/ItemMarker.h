#pragma once
// The generators find the "&%" that opens or closes an item with the expression layer's
// scan (see expr::FindItemMarker).

#include <string_view>

#include "expr/ExpressionText.h"

namespace codegen {

using expr::FindItemMarker;

// True when the text may hold an item of the kind: its letter after "&%", as it stands, or
// after "$&", escaped inside an element's index. Scans of the whole program ask it of every
// expression, and the letters are rare, so one search for the letter settles most texts;
// a byte scan, which may say yes for a pair inside a double-byte character, never no for
// an item.
inline bool MayHoldItemOfKind(std::string_view text, char letter) {
    for (std::size_t pos = text.find(letter, 2); pos != std::string_view::npos; pos = text.find(letter, pos + 1)) {
        const std::string_view before = text.substr(pos - 2, 2);
        if (before == expr::kItemMarker || before == expr::kEscapedMarker) {
            return true;
        }
    }
    return false;
}

}  // namespace codegen
