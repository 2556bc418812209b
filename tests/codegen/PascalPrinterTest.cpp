// Expressions as the Pascal generator writes them: C's integer division as div, reals C
// cuts to integers without a cast given to trunc, numbers completed or made decimal, the
// program's names for variables, routines and functions, blanks kept as typed; and text
// the reader cannot read rendered plainly; and variable items as the statements write them.

#include <gtest/gtest.h>

#include "codegen/CCodeGenPascal.h"
#include "codegen/ChainWriter.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

TEST(PascalPrinter, WritesCsArithmeticInPascal) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "printer");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string reserved = AddVariable(main, "begin", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    document.AddRoutine(TYPE_INT, "nibai", std::move(arguments), "");
    RecordingHost host;
    CCodeGenPascal generator(document, host);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {V(i) + " / 2 * 2", "i div 2 * 2"},
        {V(i) + "/2.", "i/2.0"},
        {".5*" + V(i) + "+(" + V(i) + "-1)/4", "0.5*i+(i-1) div 4"},
        {V(i) + " /  (" + V(j) + ")", "i div (j)"},
        {"((" + V(i) + ")/" + V(r) + ")", "((i)/r)"},
        {F("mod") + "( " + V(r) + "*4, 4)", "modulo(trunc( r*4), 4)"},
        {F("mod") + "(" + V(i) + ", 4)", "modulo(i, 4)"},
        {"nibai(" + V(r) + ") + nibai(2)", "nibai(trunc(r)) + nibai(2)"},
        {"017 + 0x1F - 1.e3", "15 + 31 - 1.0e3"},
        {E(t, V(i) + "/2") + "+1", "t[i div 2]+1"},
        {F("acos") + "(0.5) + " + F("log") + "(2)", "arccos(0.5) + ln(2)"},
        {"begin/2 + " + V(reserved), "begin_ div 2 + begin_"},
        {" " + V(i) + "/" + V(j) + " ", " i div j "},
        // not read as C: rendered plainly
        {"x / 2", "x / 2"},
        {"", ""},
    };
    for (const auto& [text, pascal] : cases) {
        EXPECT_EQ(generator.ArithmeticText(main, text), pascal) << text;
    }
}

TEST(PascalPrinter, WritesVariableItemsFromTheTree) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "items");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string s = AddVariable(main, "s", TYPE_TEXT);
    const std::string reserved = AddVariable(main, "end", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    const std::string u = AddArray(main, "u", TYPE_REAL, 4);
    RecordingHost host;
    CCodeGenPascal generator(document, host);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {V(i), "i"},
        {V(r, "f3"), "r"},
        {V(reserved), "end_"},
        {E(t, V(i)), "t[i]"},
        {E(u, V(reserved), "e2"), "u[end_]"},
        {E(t, V(i) + "/2"), "t[i div 2]"},
        {E(t, " -" + V(i) + " "), "t[ -i ]"},
        {E(t, ".5*4"), "t[0.5*4]"},
        // not read as a variable of a number type: rendered plainly
        {V(s), "s"},
        {E(t, V(r)), "t[r]"},
        {V(i) + "+1", "i+1"},
        {"&%v999|&%", "!No such value!"},
    };
    for (const auto& [item, pascal] : cases) {
        EXPECT_EQ(generator.ItemText(main, item), pascal) << item;
    }
}

}  // namespace
