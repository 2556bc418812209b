#pragma once
// C's numeric constants as COBOL literals of the same value: integers (decimal, octal with a
// leading 0, hexadecimal with "0x") in decimal, reals in decimal with a digit on both sides
// of the point ("2." is 2.0, ".5" is 0.5, "1.5e-3" is 0.0015).

#include <cstddef>
#include <string>
#include <string_view>

namespace codegen {

// A number of C's literal text in a form cobc reads with the same value.
struct CobolNumber {
    std::size_t length = 0;  // of the C text; 0 when no number starts there
    std::string text;
    bool isInteger = false;
};

// The number C reads at pos of the text; a length of 0 when none starts there.
CobolNumber ReadCobolNumber(std::string_view text, std::size_t pos);

}  // namespace codegen
