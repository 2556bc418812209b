/*
 * Rewrites and scans expression text one CP932 character at a time, so the trail byte of a
 * double-byte character is never matched as ASCII. Escaping and unescaping of an array index share
 * one replacement loop that swaps one two-character marker for another at character boundaries.
 * The remaining helpers step through the text with cp932::CharLength and test only the byte at
 * each character's start.
 */
#include "expr/ExpressionText.h"

#include "model/Cp932.h"

namespace expr {
namespace {

// Replaces every occurrence of from that starts at a character boundary, left to right.
// Appends the text with every marker from (two ASCII characters) made to.
void AppendReplaced(std::string& out, std::string_view text, std::string_view from, std::string_view to) {
    // Only from[0] and from[1] are searched for, so from must be two ASCII characters. Scanning
    // resumes after the whole match, so "&%&%" becomes "$&$&" and no match overlaps another.
    std::size_t pos = 0;
    for (std::size_t found; (found = FindMarker(text, from[0], from[1], pos)) != std::string_view::npos;) {
        out.append(text, pos, found - pos);
        out += to;
        pos = found + from.size();
    }
    out.append(text, pos);
}

std::string ReplaceEach(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    AppendReplaced(result, text, from, to);
    return result;
}

}  // namespace

std::string EscapeIndex(std::string_view text) {
    return ReplaceEach(text, kItemMarker, kEscapedMarker);
}

std::string UnescapeIndex(std::string_view text) {
    return ReplaceEach(text, kEscapedMarker, kItemMarker);
}

void AppendUnescapedIndex(std::string& out, std::string_view text) {
    // Both markers are two bytes, so the appended text is as long as its source.
    AppendReplaced(out, text, kEscapedMarker, kItemMarker);
}

bool HasInvalidChar(std::string_view text, std::string_view set) {
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        // Only single-byte characters are compared, so a double-byte character whose trail byte
        // appears in set does not count.
        if (cp932::CharLength(text, pos) == 1 && set.find(text[pos]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::size_t FindOutsideItems(std::string_view text, char c) {
    std::size_t literal = 0;  // start of the current stretch of literal text
    for (;;) {
        const std::size_t open = cp932::Find(text, kItemMarker, literal);
        // Cutting the view at the next opening marker keeps the search out of the item; with no
        // marker left, substr takes the whole rest. Example: "a&%vx|&%b" searched for 'b' finds
        // nothing before 1, moves past the item to 8 and returns 8.
        const std::size_t found = cp932::Find(text.substr(0, open), c, literal);
        if (found != std::string_view::npos || open == std::string_view::npos) {
            return found;
        }
        const std::size_t close = cp932::Find(text, kItemMarker, open + kItemMarker.size());
        // An unclosed item hides everything after it, so the result is npos.
        if (close == std::string_view::npos) {
            return std::string_view::npos;
        }
        literal = close + kItemMarker.size();
    }
}

bool IsBlank(std::string_view text) {
    // The two CP932 bytes of the full-width space are compared at each character start; an empty
    // text counts as blank.
    static const std::string& fullWidthSpace = cp932::Literal("　");
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        const bool blank = text[pos] == ' ' || text[pos] == '\t' || text.compare(pos, 2, fullWidthSpace) == 0;
        if (!blank) {
            return false;
        }
    }
    return true;
}

int ParenBalance(std::string_view text) {
    int balance = 0;
    // Example: "(a))" gives -1; only bytes at character starts are counted.
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        if (text[pos] == '(') {
            ++balance;
        } else if (text[pos] == ')') {
            --balance;
        }
    }
    return balance;
}

}  // namespace expr
