#include "codegen/CrossLanguagePrograms.h"

#include "codegen/ChainWriter.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"

namespace {

using namespace chain;

void BuildLibraryUses(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "libraryuses");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string x = AddVariable(main, "x", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 4);
    const auto modOfN = [&](int divisor) { return F("mod") + "(" + V(n) + "," + std::to_string(divisor) + ")"; };
    Writer(main)
        .Assign(V(n) + "=7")
        .For(modOfN(4), i, [&](Writer& loop) { loop.Display("pass " + V(i)); })
        .If({R(V(i), EQ, modOfN(5))}, 1,
            [](Writer& yes, Writer& no) { yes.Display("i is 7 mod 5"); no.Display("i is not 7 mod 5"); })
        .Loop(ORDER_WHILE, {R(V(k), LT, modOfN(4))}, 1, [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+1"); })
        .Assign(E(a, modOfN(3)) + "=" + V(k) + "*5")
        .Display("a[1]=" + E(a, modOfN(3)))
        .Input(E(a, modOfN(2)), "a[1]?")
        .Display("k=" + V(k) + " a[1]=" + E(a, "1"))
        .Assign(V(r) + "=-2.5")
        .Assign(V(x) + "=2.2")
        .If({R(V(x), LT, F("abs") + "(" + V(r) + ")")}, 1,
            [](Writer& yes, Writer& no) { yes.Display("abs of a real"); no.Display("abs of an integer"); })
        .If({R(V(r), LT, F("random"))}, 1,
            [](Writer& yes, Writer& no) { yes.Display("random in a condition"); no.Display("random is no number"); });
}

}  // namespace

const SampleProgram& LibraryUsesProgram() {
    static const SampleProgram program = {
        "libraryuses", BuildLibraryUses, "9\n",
        "pass 0\npass 1\npass 2\ni is 7 mod 5\na[1]=15\na[1]?\nk=3 a[1]=9\nabs of a real\nrandom in a condition\n"};
    return program;
}
