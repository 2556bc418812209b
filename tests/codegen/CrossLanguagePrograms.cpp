/*
 * Builds five small chart programs into a CTamar2Doc and pairs each builder with its program's
 * name, its keyboard input and the output it must print, as a SampleProgram. Each builder adds a
 * main routine with NewMain and declares variables and arrays with AddVariable or AddArray,
 * keeping the ids these return. It then chains orders on a Writer, naming variables through V,
 * array elements through E and library functions through F, all by those ids. The accessors at the
 * end return function-local statics built on their first call, so every caller gets the same name,
 * builder, input and expected text.
 */
#include "codegen/CrossLanguagePrograms.h"

#include <memory>

#include "codegen/ChainWriter.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"

namespace {

using namespace chain;

// A function whose name, argument and variable are words of C and Java.
void AddDoubleFunction(CTamar2Doc& document) {
    // The argument is named "char", a C word. The body refers to it only by its id "a1".
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("char", TYPE_INT, "", "a1"));
    CRoutine& routine = *document.AddRoutine(TYPE_INT, "double", std::move(arguments), "");
    const std::string local = AddVariable(routine, "return", TYPE_INT);
    // The result is twice the argument plus one: double(3) stores 6 in the local named "return"
    // and 7 in retValue, which is the do_=7 of the expected output. The routine must already hold
    // a variable named retValue, because the lookup's result is dereferenced without a check.
    Writer(routine)
        .Assign(V(local) + "=" + V("a1") + "*2")
        .Assign(V(routine.FindVariableByName("retValue")->id) + "=" + V(local) + "+1");
}

// A function main has a variable of the same name as.
void AddHalfFunction(CTamar2Doc& document) {
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a1"));
    CRoutine& routine = *document.AddRoutine(TYPE_INT, "half", std::move(arguments), "");
    // Integer halving: half(7) gives 3, which main then stores in its own variable, also named
    // half.
    Writer(routine).Assign(V(routine.FindVariableByName("retValue")->id) + "=" + V("a1") + "/2");
}

void BuildOddNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "oddnames");
    AddDoubleFunction(document);
    AddHalfFunction(document);
    // do and do_ are declared as two separate variables. The expected output tells them apart:
    // do=8 and do_=7.
    const std::string doName = AddVariable(main, "do", TYPE_INT);
    const std::string doTaken = AddVariable(main, "do_", TYPE_INT);
    const std::string intName = AddVariable(main, "int", TYPE_INT);
    const std::string caseName = AddVariable(main, "case", TYPE_REAL);
    const std::string printfName = AddVariable(main, "printf", TYPE_INT);
    const std::string modName = AddVariable(main, "mod", TYPE_INT);
    const std::string readName = AddVariable(main, "readInteger", TYPE_INT);
    const std::string bufferName = AddVariable(main, "this_buf", TYPE_INT);
    const std::string trueName = AddVariable(main, "TRUE", TYPE_INT);
    const std::string randomName = AddVariable(main, "_random", TYPE_REAL);
    const std::string argcName = AddVariable(main, "argc", TYPE_INT);
    const std::string nullName = AddVariable(main, "NULL", TYPE_INT);
    const std::string linuxName = AddVariable(main, "linux", TYPE_INT);
    const std::string init = AddArray(main, "i_init", TYPE_INT, 3);
    const std::string spaced = AddVariable(main, "a b", TYPE_INT);
    const std::string joined = AddVariable(main, "a_b", TYPE_INT);
    const std::string dotted = AddVariable(main, J("合・計"), TYPE_INT);
    const std::string wide = AddVariable(main, J("合　計"), TYPE_INT);
    const std::string minus = AddVariable(main, "x-1", TYPE_INT);
    // main's variable has the same name as the routine half. Its id is not kept here but is looked
    // up again by name for the last display, which must show half=3.
    AddVariable(main, "half", TYPE_INT);
    const std::string first = AddVariable(main, "1st", TYPE_INT);
    // With input 7, do is 8 and the loop count mod(8,5) is 3. Passes 0 to 2 set i_init to 0, 10
    // and 20, and each is added into TRUE, giving 30. The expected argc=2 is the last pass's
    // index. The two Plain orders are direct code typed as C: half(7) gives 3, double(3) gives 7,
    // so 1st becomes 8.
    Writer(main)
        .Input(V(intName), "int?")
        .Assign(V(doName) + "=" + V(intName) + "+1")
        .For(F("mod") + "(" + V(doName) + ",5)", argcName,
             [&](Writer& loop) {
                 loop.Assign(E(init, V(argcName)) + "=" + V(argcName) + "*10")
                     .Assign(V(trueName) + "=" + V(trueName) + "+" + E(init, V(argcName)))
                     .Display("pass " + V(argcName));
             })
        .If({"&%bt&%"}, 1, [](Writer& yes, Writer& no) { yes.Display("TRUE holds"); no.Display("TRUE fails"); })
        .Assign(V(printfName) + "=" + F("mod") + "(" + V(intName) + ",4)")
        .Assign(V(modName) + "=" + V(printfName) + "*2")
        .Assign(V(randomName) + "=" + F("random"))
        .If({R(V(randomName), LT, "2")}, 1,
            [](Writer& yes, Writer& no) { yes.Display("random below 2"); no.Display("random too large"); })
        .Assign(V(readName) + "=" + V(doName) + "+" + V(printfName))
        .Assign(V(bufferName) + "=" + V(readName) + "*2")
        .Assign(V(nullName) + "=5")
        .Assign(V(linuxName) + "=" + V(nullName) + "+1")
        .Assign(V(spaced) + "=1")
        .Assign(V(joined) + "=2")
        .Assign(V(dotted) + "=" + V(spaced) + "+" + V(joined) + "+10")
        .Assign(V(wide) + "=" + V(dotted) + "+1")
        .Assign(V(minus) + "=" + V(dotted) + "-1")
        .Plain(ORDER_DIRECT, "half = half(int)")
        .Plain(ORDER_CALL, "do_ = double(half)")
        .Assign(V(first) + "=" + V(doTaken) + "+1")
        .Assign(V(caseName) + "=2.5")
        .Display("do=" + V(doName) + " do_=" + V(doTaken) + " int=" + V(intName) + " case=" + V(caseName) +
                 " printf=" + V(printfName) + " mod=" + V(modName) + " readInteger=" + V(readName))
        .Display("this_buf=" + V(bufferName) + " TRUE=" + V(trueName) + " argc=" + V(argcName) + " NULL=" + V(nullName) +
                 " linux=" + V(linuxName) + " i_init=" + E(init, "2"))
        .Display("a b=" + V(spaced) + " a_b=" + V(joined) + J(" 合・計=") + V(dotted) + J(" 合　計=") + V(wide) +
                 " x-1=" + V(minus) + " half=" + V(main.FindVariableByName("half")->id) + " 1st=" + V(first));
}

void BuildLibraryUses(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "libraryuses");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string x = AddVariable(main, "x", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 4);
    // Builds the text of mod(n, divisor) so that mod stands in counts, conditions and indexes.
    // With n = 7, divisors 4, 5, 3 and 2 give 3, 2, 1 and 1.
    const auto modOfN = [&](int divisor) { return F("mod") + "(" + V(n) + "," + std::to_string(divisor) + ")"; };
    // The loop passes three times and leaves i at 2, equal to mod(7,5). k climbs to 3, so a[1]
    // gets 15 until input 9 overwrites it. x = 2.2 is below abs(-2.5) only when abs keeps the
    // fraction, which the expected "abs of a real" requires.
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

// floor's result as an array index, and relations whose right side begins with a number
// before a variable.
void BuildIndexesAndRelations(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "indexes");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    // floor(2.5) and floor(2*1.25) both index t[2], so both shown values are 7. For n = 2, n < 1+n
    // holds and n == 2*n-2 is 2 == 2.
    Writer(main)
        .Assign(V(n) + "=2")
        .Assign(E(t, F("floor") + "(2.5)") + "=7")
        .Display("t=" + E(t, "2") + " " + E(t, F("floor") + "(" + V(n) + "*1.25)"))
        .If({R(V(n), LT, "1+" + V(n))}, 1, [](Writer& yes, Writer& no) {
            yes.Display("less");
            no.Display("not less");
        })
        .If({R(V(n), EQ, "2*" + V(n) + "-2")}, 1, [](Writer& yes, Writer& no) {
            yes.Display("equal");
            no.Display("not equal");
        });
}

// Counted loops whose body changes the count: C tests the count again before every pass;
// a continue still counts its pass, a break leaves, a real count passes up to its next whole
// number, a count of 0 passes no time.
void BuildChangingCounts(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "changingcounts");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    // The first loop lowers n while the count is tested against it: passes 0, 1 and 2 leave n at
    // 4, 3 and 2, and index 3 is not below 2, so it stops.
    Writer(main)
        .Assign(V(n) + "=5")
        .For(V(n), i, [&](Writer& loop) { loop.Assign(V(n) + "=" + V(n) + "-1").Display("i=" + V(i) + " n=" + V(n)); })
        .Assign(V(n) + "=2")
        .For(V(n) + "+1", i, [&](Writer& loop) {
            // Against a count of n+1: passes 0 to 2 grow n to 5 and continue before the display.
            // Pass 3 makes n 6 and shows i=3. Pass 4 makes n 7, which is above 6, and breaks.
            loop.Assign(V(n) + "=" + V(n) + "+1")
                .If({R(V(i), LT, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                .If({R(V(n), GT, "6")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                .Display("i=" + V(i));
        })
        .Assign(V(r) + "=1.5")
        .For(V(r), i, [&](Writer& loop) { loop.Assign(V(r) + "=" + V(r) + "+0.5"); })
        .Display("i=" + V(i) + " n=" + V(n) + " r=" + V(r, "f1"))
        .Assign(V(n) + "=0")
        .For(V(n), i, [&](Writer& loop) { loop.Display("never"); });
}

// Integers written as C reads them: octal after a leading 0, hexadecimal after 0x, in
// assignments, an index, a count and a condition; a plain 0 and a real with a leading 0.
void BuildCLiterals(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cliterals");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 10);
    // As C reads them: 017+0x1F is 15+31 = 46, and 010*2-0X0a+0 is 16-10 = 6, to which three
    // passes add 3, giving 9. 0.5+07 is 7.5, t[011] is t[9] and gets 15, and x equals 056, which
    // is 46, so "octal" is shown.
    Writer(main)
        .Assign(V(x) + "=017+0x1F")
        .Assign(V(y) + "=010*2-0X0a+0")
        .Assign(V(r) + "=0.5+07")
        .Assign(E(t, "011") + "=0xF")
        .For("03", "", [&](Writer& loop) { loop.Assign(V(y) + "=" + V(y) + "+1"); })
        .If({R(V(x), EQ, "056")}, 1, [&](Writer& yes, Writer& no) {
            yes.Display("octal");
            no.Display("decimal");
        })
        .Display("x=" + V(x) + " y=" + V(y) + " r=" + V(r) + " t=" + E(t, "9"));
}

}  // namespace

const SampleProgram& OddNamesProgram() {
    // Fields in order: name, builder, keyboard input and expected output. case, a real, prints
    // with six decimals as 2.500000.
    static const SampleProgram program = {
        "oddnames", BuildOddNames, "7\n",
        "int?\npass 0\npass 1\npass 2\nTRUE holds\nrandom below 2\n"
        "do=8 do_=7 int=7 case=2.500000 printf=3 mod=6 readInteger=11\n"
        "this_buf=22 TRUE=30 argc=2 NULL=5 linux=6 i_init=20\n"
        "a b=1 a_b=2 合・計=13 合　計=14 x-1=12 half=3 1st=8\n"};
    return program;
}

const SampleProgram& LibraryUsesProgram() {
    // The input 9 feeds the one Input order, which reads into a[mod(7,2)], that is a[1].
    static const SampleProgram program = {
        "libraryuses", BuildLibraryUses, "9\n",
        "pass 0\npass 1\npass 2\ni is 7 mod 5\na[1]=15\na[1]?\nk=3 a[1]=9\nabs of a real\nrandom in a condition\n"};
    return program;
}

const SampleProgram& IndexesAndRelationsProgram() {
    static const SampleProgram program = {"indexes", BuildIndexesAndRelations, "", "t=7 7\nless\nequal\n"};
    return program;
}

const SampleProgram& ChangingCountsProgram() {
    // r is shown in format f1, which prints as the padded "+3.0". The loop with a count of 0 adds
    // no line.
    static const SampleProgram program = {"changingcounts", BuildChangingCounts, "",
                                           "i=0 n=4\ni=1 n=3\ni=2 n=2\ni=3\ni=2 n=7 r=    +3.0\n"};
    return program;
}

const SampleProgram& CLiteralsProgram() {
    // No input: the program has no Input order.
    static const SampleProgram program = {"cliterals", BuildCLiterals, "", "octal\nx=46 y=9 r=7.500000 t=15\n"};
    return program;
}
