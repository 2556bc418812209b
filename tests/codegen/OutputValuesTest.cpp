// The comparison the end-to-end runs of every language rely on.

#include "codegen/OutputValues.h"

#include <gtest/gtest.h>

namespace {

// An expected and an actual printed output, and whether SameValues should accept them as equal.
struct Case {
    const char* expected;
    const char* actual;
    bool same;
};

// The cases cover added blanks and CR LF, different formats within their printed rounding, a
// dropped minus sign, digits after letters, hex text differing only in case, a missing line, and a
// "D" exponent.
TEST(OutputValues, ComparesNumbersByValueWithinPrintedPrecision) {
    const Case cases[] = {
        {"x=7\n", "x= 7 \r\n", true},
        {"r=2.500000\n", "r= 2.5\n", true},
        {"e:+1.234500e+03\n", "e: 0.12345E+04\n", true},
        {"f3:  +3.142\n", "f3: 3.14159\n", true},
        {"f3:  +3.142\n", "f3: 3.2\n", false},
        {"x=7\n", "x=8\n", false},
        {"x=-5\n", "x= 5\n", false},
        {"e3:\n", "e 3:\n", true},
        {"e3:\n", "e4:\n", false},
        {"v7と8\n", "v 7 と 8\n", true},
        {"回数=0\n", "回数= 0\n", true},
        {"several 7 and 0.000000\n", "several 7 and 0.0\n", true},
        {"x:FF\n", "x:ff\n", false},
        {"k=2\nk=3\n", "k=2\n", false},
        {"big=+16777217.0\n", "big= 1.6777217D+07\n", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(SameValues(c.expected, c.actual)), c.same) << c.expected << " vs " << c.actual;
    }
}

TEST(OutputValues, DigitsAfterLettersAreNumbersSignsAfterThemAreNot) {
    // In "e3:x-2", the digit after "e" starts a number while the "-" after "x" stays text, and
    // ".5" after a blank is a number.
    const std::vector<OutputToken> tokens = OutputTokens("a[i]=21 e3:x-2 .5");
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].text, "a[i]=");
    EXPECT_EQ(tokens[1].value, 21);
    EXPECT_EQ(tokens[2].text, "e");
    EXPECT_EQ(tokens[3].value, 3);
    EXPECT_EQ(tokens[4].text, ":x-");
    EXPECT_EQ(tokens[5].value, 2);
    EXPECT_EQ(tokens[6].value, 0.5);
}

}  // namespace
