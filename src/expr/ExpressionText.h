#pragma once
// Helpers on expression text that need no routine: escaping the index of an array item,
// and the character counts and searches the dialogs apply to typed text. Every scan steps
// over double-byte characters, so a trail byte equal to "\", "|" or "^" is never taken
// for that character.

#include <string>
#include <string_view>

#include "model/Cp932.h"

namespace expr {

// The opening and closing marker of an item, and its escaped form inside an array index.
inline constexpr std::string_view kItemMarker = "&%";
inline constexpr std::string_view kEscapedMarker = "$&";

// Position of the first "&%" at a character boundary at or after from, as cp932::Find finds
// it, without a string comparison at every position: generators and the reader scan every
// text with it. npos when absent.
inline std::size_t FindItemMarker(std::string_view text, std::size_t from = 0);

// The same for any marker of two ASCII characters ("!&", "&!", "$&").
inline std::size_t FindMarker(std::string_view text, char first, char second, std::size_t from = 0) {
    for (std::size_t pos = from; pos < text.size();) {
        const char c = text[pos];
        if (c == first && pos + 1 < text.size() && text[pos + 1] == second) {
            return pos;
        }
        pos += static_cast<unsigned char>(c) < 0x80 ? 1 : cp932::CharLength(text, pos);
    }
    return std::string_view::npos;
}

// The same for one ASCII character, as cp932::Find finds it.
inline std::size_t FindCharacter(std::string_view text, char c, std::size_t from = 0) {
    for (std::size_t pos = from; pos < text.size();) {
        if (text[pos] == c) {
            return pos;
        }
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : cp932::CharLength(text, pos);
    }
    return std::string_view::npos;
}

inline std::size_t FindItemMarker(std::string_view text, std::size_t from) {
    return FindMarker(text, kItemMarker[0], kItemMarker[1], from);
}

// Every "&%" becomes "$&", so that an index expression can sit inside the array item
// without closing it.
std::string EscapeIndex(std::string_view text);
// Every "$&" becomes "&%": the index expression as it was before EscapeIndex.
std::string UnescapeIndex(std::string_view text);
// Appends UnescapeIndex(text), which is as long as the text, to out, whose room must hold
// it already when the text views out itself.
void AppendUnescapedIndex(std::string& out, std::string_view text);

// True when the text holds any of the (single-byte) characters of set.
bool HasInvalidChar(std::string_view text, std::string_view set);

// Position of the first character c in the literal text, outside every item; npos when
// there is none. The text after an opening marker without its closing one is inside.
std::size_t FindOutsideItems(std::string_view text, char c);

// True when the text holds nothing but blanks (ASCII and full-width): nothing a node can
// use as an expression.
bool IsBlank(std::string_view text);

// The number of "(" minus the number of ")"; nesting is not looked at.
int ParenBalance(std::string_view text);

}  // namespace expr
