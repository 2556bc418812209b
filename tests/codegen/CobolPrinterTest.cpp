// Expressions as the COBOL generator writes them: C's integer division kept by the integer
// part, numbers as literals cobc reads, COBOL words for variables and elements counted from
// 1, every operator between single blanks; and text COBOL does not compute rendered plainly,
// with blanks around the operators of its literal parts.

#include <gtest/gtest.h>

#include "codegen/CCodeGenCobol.h"
#include "codegen/ChainWriter.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

class CobolPrinterTest : public ::testing::Test {
protected:
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "printer");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string l = AddVariable(main, "l", TYPE_LONG);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string sum = AddVariable(main, "sum", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    RecordingHost host;
    CCodeGenCobol generator{document, host};
};

TEST_F(CobolPrinterTest, WritesCsArithmeticInCobol) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {V(i) + "/2", "FUNCTION INTEGER-PART(i / 2)"},
        {V(r) + "/2+" + V(i) + "/2.", "r / 2 + i / 2.0"},
        {V(l) + "/" + V(i), "FUNCTION INTEGER-PART(l / i)"},
        // the blanks before a quotient go before the function, a group's parentheses outside it
        {V(r) + "+" + V(i) + "/" + V(j) + "/2", "r + FUNCTION INTEGER-PART(FUNCTION INTEGER-PART(i / j) / 2)"},
        {"+(" + V(i) + "/" + V(j) + ")*2", "+ (FUNCTION INTEGER-PART(i / j)) * 2"},
        {"  (  " + V(i) + " )  -  1 ", "(i) - 1"},
        {V(i) + "*-" + V(j) + "-+1", "i * - j - + 1"},
        {V(sum) + "=-" + V(sum) + "-7", "sum-V = - sum-V - 7"},
        {"2.+.5-1.5E-3+017+0x1F", "2.0 + 0.5 - 0.0015 + 15 + 31"},
        {E(t, V(i) + "/2") + "=" + E(t, "0"), "t(FUNCTION INTEGER-PART(i / 2) + 1) = t(0 + 1)"},
        // no arithmetic COBOL computes: rendered plainly
        {"(int)" + V(r) + "/2", "(int)r / 2"},
        {V(i) + "%2", "i%2"},
        {"10L*" + V(i), "10L * i"},
        {V(i) + "=" + V(j) + "=1", "i = j = 1"},
        {"(" + V(i) + "=1)", "(i = 1)"},
        {E(t, "5%" + V(i)) + "+" + V(i) + "/2", "t(5%i + 1) + FUNCTION INTEGER-PART(i / 2)"},
        {"x  +1", "x  + 1"},
        {"", ""},
    };
    for (const auto& [text, cobol] : cases) {
        EXPECT_EQ(generator.RenderExpression(main, text), cobol) << text;
    }
}

TEST_F(CobolPrinterTest, TellsWhetherCComputesAnInteger) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {V(i) + "*2", true},
        {V(l) + "-" + E(t, "1"), true},
        {V(i) + "*2.0", false},
        {V(r), false},
        {V(i) + "%2", false},  // plain text is no operand C computes here
    };
    for (const auto& [text, isInteger] : cases) {
        EXPECT_EQ(generator.RenderOperand(main, text).isInteger, isInteger) << text;
    }
}

}  // namespace
