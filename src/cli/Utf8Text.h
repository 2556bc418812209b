#pragma once
// UTF-8 text as a terminal shows it: how many columns it takes (a Japanese character
// takes two) and how to shorten it to a number of columns without splitting a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8text {

// Columns the text takes in a terminal: two for wide (East Asian) characters, one for the
// others. A byte that starts no valid character counts as one column.
std::size_t ColumnWidth(std::string_view text);

// The text whole when it fits in maxColumns; otherwise its longest start that fits with
// "…" after it.
std::string Shorten(std::string_view text, std::size_t maxColumns);

// The text with its control characters in caret notation ("^[" for escape, "^M" for a
// carriage return): what a learner's program printed or named reaches the teacher's
// terminal, which must not act on it.
std::string Visible(std::string_view text);

}  // namespace utf8text
