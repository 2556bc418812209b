#pragma once
// Finding the "&%" that opens or closes an item of expression text, as cp932::Find finds it
// (only at the start of a character, stepping over double-byte characters), without a
// string comparison at every position: generators scan every text they write with it.

#include <string_view>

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

}  // namespace codegen
