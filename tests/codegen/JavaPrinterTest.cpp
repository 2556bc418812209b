// Expressions as the Java generator writes them: variables under the class's names, library
// functions as Java's Math methods (mod the class's own, random called with "()"), an index
// that calls a Math method cut to an int, blanks and numbers as typed; and text the reader
// cannot read rendered item by item with the same names and calls.

#include <gtest/gtest.h>

#include "codegen/CCodeGenJava.h"
#include "codegen/ChainWriter.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

TEST(JavaPrinter, WritesCsArithmeticInJava) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "printer");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string c = AddVariable(main, "c", TYPE_CHAR);
    const std::string reserved = AddVariable(main, "class", TYPE_INT);
    const std::string total = AddVariable(main, J("合計"), TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    RecordingHost host;
    CCodeGenJava generator(document, host);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {V(x) + " + " + F("sqrt") + "( " + V(r) + " )", "x + Math.sqrt( r )"},
        {F("abs") + "(" + V(x) + ")*" + F("random"), "Math.abs(x)*Math.random()"},
        {F("mod") + "(" + V(x) + ",3) + " + F("pow") + "(2,3)", "mod(x,3) + Math.pow(2,3)"},
        // Java takes no double as a subscript
        {E(t, F("floor") + "(" + V(r) + ")") + "+" + E(t, V(x) + " + 1"), "t[(int)(Math.floor(r))]+t[x + 1]"},
        {V(reserved) + "+" + V(total), "class_+" + J("合計")},
        {V(reserved), "class_"},
        {" 1 + 2.5 ", " 1 + 2.5 "},
        // not read as C: item by item, under the same names
        {V(reserved) + "+" + V(c) + "+" + F("sqrt") + "(" + V(x) + ")", "class_+c+Math.sqrt(x)"},
        {E(t, F("floor") + "(" + V(r) + ")") + "+'a'", "t[(int)(Math.floor(r))]+'a'"},
        {V(c), "c"},
        {"&%v99|&%", "!No such value!"},
        {V(x) + "+&%v", "x+!error!"},
    };
    for (const auto& [text, java] : cases) {
        EXPECT_EQ(generator.RenderExpression(main, text), java) << text;
    }
}

}  // namespace
