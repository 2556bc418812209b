#pragma once
// C's integer constants in octal (a leading 0) and hexadecimal ("0x"), which the other
// languages read otherwise (as decimal, or not at all): generators write their values in
// decimal.

#include <cstddef>
#include <string>
#include <string_view>

namespace codegen {

// The length of an octal or hexadecimal C integer constant at the start of the text; 0 for
// any other number (decimal, real) and for one past 63 bits (left as typed).
std::size_t OctalOrHexLength(std::string_view text);

// The value of an octal or hexadecimal C integer constant, in decimal.
std::string DecimalOf(std::string_view literal);

// Literal text (no items) with each octal or hexadecimal constant that begins a number
// written in decimal.
std::string DecimalIntegers(std::string_view text);

}  // namespace codegen
