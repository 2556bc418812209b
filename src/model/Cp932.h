#pragma once
// CP932 (Windows Shift_JIS) text: the encoding of every model text, program file and
// classic generated source. Conversion to and from Unicode, and scanning helpers that step
// over double-byte characters so that a trail byte equal to an ASCII character such as
// "[", "\" or "|" is never mistaken for it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cp932 {

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsLeadByte(unsigned char byte);

// True for a byte that can end a double-byte character (0x40-0x7E, 0x80-0xFC).
bool IsTrailByte(unsigned char byte);

// Length in bytes of the character starting at pos: 2 for a lead byte followed by a trail
// byte, otherwise 1. A stray lead byte (at the very end, or before a byte such as "&"
// that cannot follow it) counts as one byte on its own, so it never hides that byte.
std::size_t CharLength(std::string_view text, std::size_t pos);

// Unicode (UTF-8) to CP932; nullopt when the text holds a character CP932 cannot hold or
// is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8);

// CP932 to UTF-8. Bytes that form no CP932 character become U+FFFD, so any byte string
// converts.
std::string ToUtf8(std::string_view text);

// A Japanese constant of the program, written in UTF-8 in the source, as CP932. Converted
// once and kept for the life of the program; the constant must be representable.
const std::string& Literal(std::string_view utf8);

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string_view Truncate(std::string_view text, std::size_t maxBytes);

// Position of the first character c at or after from, stepping over double-byte
// characters (from must be at a character boundary); npos when absent.
std::size_t Find(std::string_view text, char c, std::size_t from = 0);

// Position of the first occurrence of an ASCII marker (such as "&%") that starts at a
// character boundary at or after from; npos when absent.
std::size_t Find(std::string_view text, std::string_view marker, std::size_t from = 0);

}  // namespace cp932
