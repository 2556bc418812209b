#pragma once
// Finding the "&%" that opens or closes an item of expression text, as cp932::Find finds it
// (only at the start of a character, stepping over double-byte characters), without a
// string comparison at every position: generators scan every text they write with it.

#include <string_view>

#include "expr/ExpressionText.h"
#include "model/Cp932.h"

namespace codegen {

// Position of the first "&%" at a character boundary at or after from; npos when absent.
inline std::size_t FindItemMarker(std::string_view text, std::size_t from = 0) {
    for (std::size_t pos = from; pos < text.size();) {
        const char c = text[pos];
        if (c == '&' && pos + 1 < text.size() && text[pos + 1] == '%') {
            return pos;
        }
        pos += static_cast<unsigned char>(c) < 0x80 ? 1 : cp932::CharLength(text, pos);
    }
    return std::string_view::npos;
}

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
