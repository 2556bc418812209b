/*
 * Rewrites C's octal and hexadecimal integer constants in decimal: OctalOrHexLength finds where
 * one ends, DecimalOf converts it and DecimalIntegers scans text for them.
 */
#include "codegen/IntegerLiterals.h"

#include <algorithm>
#include <cctype>

#include "model/Cp932.h"

namespace codegen {

std::size_t OctalOrHexLength(std::string_view text) {
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X")) &&
        std::isxdigit(static_cast<unsigned char>(text[2])) != 0) {
        const std::size_t end = std::min(text.find_first_not_of("0123456789abcdefABCDEF", 2), text.size());
        // More than 15 hex digits gives 0, leaving the constant as typed.
        return end <= 2 + 15 ? end : 0;
    }
    const std::size_t end = std::min(text.find_first_not_of("01234567"), text.size());
    // A following point, exponent or decimal digit makes a real or decimal number, as in "0.5" or
    // "019", which stay.
    const bool whole = end == text.size() || std::string_view(".eE0123456789").find(text[end]) == std::string_view::npos;
    return text.starts_with('0') && end > 1 && end <= 21 && whole ? end : 0;
}

std::string DecimalOf(std::string_view literal) {
    const bool hexadecimal = literal.size() > 1 && (literal[1] == 'x' || literal[1] == 'X');
    return std::to_string(std::stoull(std::string(literal.substr(hexadecimal ? 2 : 0)), nullptr, hexadecimal ? 16 : 8));
}

std::string DecimalIntegers(std::string_view text) {
    std::string result;
    unsigned char before = ' ';  // the last byte of the character before pos
    for (std::size_t pos = 0; pos < text.size();) {
        // A number starts only after a byte that cannot be part of a name, a number or a multibyte
        // character, so the "017" of "1.017" or "x017" stays.
        const bool startsANumber = std::isalnum(before) == 0 && before != '_' && before != '.' && before < 0x80;
        std::size_t length = startsANumber ? OctalOrHexLength(text.substr(pos)) : 0;
        if (length > 0) {
            result += DecimalOf(text.substr(pos, length));
        } else {
            length = cp932::CharLength(text, pos);
            result.append(text.substr(pos, length));
        }
        pos += length;
        before = length == 1 ? static_cast<unsigned char>(text[pos - 1]) : 0x80;
    }
    return result;
}

}  // namespace codegen
