#pragma once
// What a program printed, compared by its values: languages print the same numbers in their
// own formats ("2.500000", " 2.5", "0.25E+01"), so numbers compare by value, within the
// rounding of both printings (a whole number without point or exponent is exact), and every
// other run of characters compares as text. Blanks and line ends only separate.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

struct OutputToken {
    bool isNumber = false;
    std::string text;      // as printed
    double value = 0;      // numbers only
    double precision = 0;  // numbers only: half a unit of the last printed digit
};

// The tokens of a printed output: a number starts at a digit, or at a sign or point before a
// digit that does not follow a letter or digit; it takes a fraction and an exponent when they
// follow. Blanks only separate, so "v7" and "v 7" give the same tokens.
std::vector<OutputToken> OutputTokens(std::string_view output);

// Success when both outputs hold the same texts and numbers in the same order; a failure
// shows both token lists around the first difference.
::testing::AssertionResult SameValues(std::string_view expected, std::string_view actual);
