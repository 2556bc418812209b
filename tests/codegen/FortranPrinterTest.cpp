// Expressions as the Fortran generator writes them: real constants in double precision,
// octal and hexadecimal made decimal, the arguments of library functions given the type
// Fortran wants (with the blanks around them kept inside), random called with "()", the
// generator's names for variables and routines whether an item or a word names them; and
// text the reader cannot read rendered plainly under the same names, its constants in
// double precision.

#include <gtest/gtest.h>

#include "codegen/CCodeGenFortran.h"
#include "codegen/ChainWriter.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

TEST(FortranPrinter, WritesCsArithmeticInFortran) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "printer");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string total = AddVariable(main, J("合計"), TYPE_INT);
    const std::string upper = AddVariable(main, "Abc", TYPE_INT);
    const std::string lower = AddVariable(main, "abc", TYPE_INT);
    const std::string reserved = AddVariable(main, "index", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_CHAR);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>(J("値"), TYPE_INT, "", "a1"));
    document.AddRoutine(TYPE_REAL, J("半分"), std::move(arguments), "");
    RecordingHost host;
    CCodeGenFortran generator(document, host);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {V(i) + "=" + F("sqrt") + "( " + V(i) + " )", "i=sqrt(dble( i ))"},
        {F("pow") + "(" + V(i) + " , 2)+" + F("mod") + "(" + V(r) + "*4,4)", "pow(dble(i ),dble( 2))+mod(int(r*4),int(4))"},
        {F("sqrt") + "(" + F("sqrt") + "(" + V(r) + "))", "sqrt(dble(sqrt(dble(r))))"},
        {F("abs") + "(" + V(i) + ") + " + F("random") + " * 2", "abs(i) + random() * 2"},
        {"017 + 0x1F - 1.e3 + .5 + 2.5E-3 + 7", "15 + 31 - 1.d3 + .5d0 + 2.5d-3 + 7"},
        {V(total) + "+" + E(t, V(i) + " + 1") + "*2", "j8d878c76+t[i + 1]*2"},
        // names the compiler would take for one another's or for its own get a number
        {V(upper) + "+" + V(lower) + "+" + V(reserved), "Abc+abc_2+index_2"},
        {"abc + index", "abc_2 + index_2"},
        {J("半分") + "(" + V(i) + ")", "j94bc95aa(i)"},
        // not read as C: rendered plainly
        {V(c) + "='a'", "c='a'"},
        {"x / 2.5 + " + F("sqrt") + "(" + V(i) + ")", "x / 2.5d0 + sqrt(i)"},
        {E(t, V(total)) + " + " + V(lower) + " + x", "t[j8d878c76] + abc_2 + x"},
    };
    for (const auto& [text, fortran] : cases) {
        EXPECT_EQ(generator.RenderExpression(main, text), fortran) << text;
    }
}

}  // namespace
