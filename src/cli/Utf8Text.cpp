/*
 * Measures and trims UTF-8 text by terminal columns and makes control bytes visible. Decode reads
 * one character at a time and always advances at least one byte, and IsWide gives that character's
 * column count. ColumnWidth sums those counts, and Shorten stops before the first character that
 * would pass its room. Visible works byte by byte and never decodes.
 */
#include "cli/Utf8Text.h"

#include <array>
#include <utility>

namespace utf8text {
namespace {

// ColumnWidth counts this as one column, because U+2026 lies in none of the wide ranges; Shorten's
// room of maxColumns - 1 relies on that.
constexpr std::string_view kEllipsis = "…";

// One decoded character: its code point and its length in bytes. A byte that starts no
// valid sequence decodes alone as U+FFFD.
struct Character {
    char32_t codePoint;
    std::size_t length;
};

// The lead byte gives the length and its payload bits, and each continuation byte adds six more.
// For "é" (C3 A9) the length is 2 and codePoint starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9. If
// the text ends too soon or a continuation byte is wrong, the result is U+FFFD for the lead byte
// alone, so the next byte is decoded afresh.
Character Decode(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return {U'\uFFFD', 1};
    }
    if (pos + length > text.size()) {
        return {U'\uFFFD', 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {U'\uFFFD', 1};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    return {codePoint, length};
}

// The blocks a terminal draws two columns wide: Hangul jamo, CJK punctuation, kana and
// ideographs, Hangul syllables, compatibility ideographs, vertical and small forms,
// fullwidth forms and the supplementary ideographs.
bool IsWide(char32_t c) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 12> kWide = {{
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    }};
    for (const auto& [first, last] : kWide) {
        if (c >= first && c <= last) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t ColumnWidth(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Character character = Decode(text, pos);
        columns += IsWide(character.codePoint) ? 2 : 1;
        pos += character.length;
    }
    return columns;
}

// For example, with maxColumns 4, "日本語" takes 6 columns, so room is 3. 日 fits at 2, but 本 would
// make 4, so the result is "日…" at 3 columns, one short of the limit.
std::string Shorten(std::string_view text, std::size_t maxColumns) {
    if (ColumnWidth(text) <= maxColumns) {
        return std::string(text);
    }
    const std::size_t room = maxColumns > 0 ? maxColumns - 1 : 0;  // the ellipsis takes one
    std::size_t columns = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Character character = Decode(text, pos);
        const std::size_t width = IsWide(character.codePoint) ? 2 : 1;
        if (columns + width > room) {
            break;
        }
        columns += width;
        pos += character.length;
    }
    return std::string(text.substr(0, pos)) + std::string(kEllipsis);
}

// Bytes 0x80 and above pass unchanged, so UTF-8 characters survive. XOR with 0x40 maps 0x1B to '['
// and 0x7F to '?'.
std::string Visible(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            visible += '^';
            visible += static_cast<char>(byte ^ 0x40);
        } else {
            visible += c;
        }
    }
    return visible;
}

}  // namespace utf8text
