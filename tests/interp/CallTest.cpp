// Routines called from a call figure and from expressions: arguments by value, arrays by
// reference, a function routine's retValue as the call's value, recursion; compared with
// what the compiled C program prints. A fault inside a called routine names its figure.

#include <gtest/gtest.h>

#include "StringIo.h"
#include "codegen/ChainWriter.h"
#include "codegen/RandomPrograms.h"
#include "interp/Interpreter.h"
#include "model/CVariableArray.h"

namespace {

using namespace chain;

// A function routine of one argument whose id is "a1"; returns its retValue's id.
std::string AddFunction(CTamar2Doc& document, const std::string& name, int argumentType, int count = 0) {
    // The one argument is named "arg" with id "a1". A positive count makes it an array of that
    // many elements; otherwise it is a single value of argumentType.
    VariableTable arguments;
    if (count > 0) {
        arguments.Add(std::make_unique<CVariableArray>("arg", argumentType, "", count, "a1"));
    } else {
        arguments.Add(std::make_unique<CVariable>("arg", argumentType, "", "a1"));
    }
    // The return variable is looked up by its name after the routine is added. Its id, not its
    // name, is what V() needs to build expressions.
    CRoutine& routine = *document.AddRoutine(TYPE_INT, name, std::move(arguments), "");
    return routine.FindVariableByName("retValue")->id;
}

void BuildCalls(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "calls");
    // Added first, so the C program defines it after the others: every routine is
    // defined before main, which calls them.
    const std::string factResult = AddFunction(document, "fact", TYPE_INT);
    CRoutine& fact = *document.FindRoutine("fact");
    // If a1 > 1, retValue = a1*fact(a1-1); otherwise it is 1. So fact(5) = 5*4*3*2*1 = 120, the
    // second number of the expected "sum=9 120".
    Writer(fact).If({R(V("a1"), GT, "1")}, 1, [&](Writer& yes, Writer& no) {
        yes.Assign(V(factResult) + "=" + V("a1") + "*fact(" + V("a1") + "-1)");
        no.Assign(V(factResult) + "=1");
    });
    const std::string doubled = AddFunction(document, "nibai", TYPE_INT);
    // nibai doubles its argument and then sets it to 0. Arguments go by value, so main's x is
    // untouched by that zero: x=4 gives nibai 8, plus 1 is 9, hence "x=9".
    Writer(*document.FindRoutine("nibai")).Assign(V(doubled) + "=" + V("a1") + "*2").Assign(V("a1") + "=0");
    // The argument is an int array of 3. Its total is counted before element 0 is overwritten.
    const std::string total = AddFunction(document, "goukei", TYPE_INT + TYPE_ARRAY_OFFSET, 3);
    CRoutine& sum = *document.FindRoutine("goukei");
    const std::string i = AddVariable(sum, "i", TYPE_INT);
    // After the loop, 100 is written into a1[0]. Arrays go by reference, so main then shows
    // t[0]=100. With t = {0, 9, 120} at the call, the total is 0+9+120 = 129.
    Writer(sum)
        .Assign(V(total) + "=0")
        .For("3", i, [&](Writer& body) { body.Assign(V(total) + "=" + V(total) + "+" + E("a1", V(i))); })
        .Assign(E("a1", "0") + "=100");
    VariableTable shown;
    shown.Add(std::make_unique<CVariable>("v", TYPE_REAL, "", "h1"));
    // hyouji has type -1 and is reached only through the call figure in main, never from an
    // expression. main passes the int x=4 to the real v, and the "f2" format shows it as "
    // +4.00".
    Writer(*document.AddRoutine(-1, "hyouji", std::move(shown), "")).Display("v=" + V("h1", "f2"));

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    // Each call's effect shows in a later display: hyouji's line, nibai's value, fact's value,
    // then goukei's sum and its write into t[0].
    Writer(main)
        .Assign(V(x) + "=4")
        .Plain(ORDER_CALL, "hyouji(x)")
        .Assign(V(x) + "=nibai(" + V(x) + ")+1")
        .Display("x=" + V(x))
        .Assign(E(t, "1") + "=" + V(x))
        .Assign(E(t, "2") + "=fact(5)")
        .Display("sum=" + V(x) + " " + E(t, "2"))
        .Assign(V(x) + "=goukei(t)")
        .Display("sum=" + V(x) + " t[0]=" + E(t, "0"));
}

TEST(Calls, PrintWhatTheCProgramPrints) {
    const SampleProgram sample{"interpcalls", BuildCalls, "", ""};
    CTamar2Doc document;
    sample.build(document);
    StringIo io;
    interp::Interpreter interpreter(document, io);
    // An empty refusal means the interpreter accepted the program. Otherwise the assertion prints
    // the refusal's text.
    ASSERT_EQ(cp932::ToUtf8(interpreter.Refusal()), "");
    ASSERT_EQ(interpreter.Continue(), interp::RunStatus::Finished) << cp932::ToUtf8(interpreter.FaultMessage());
    EXPECT_EQ(io.output, "v=   +4.00\nx=9\nsum=9 120\nsum=129 t[0]=100\n");
    // The reference is absent when no C compiler is available. The interpreter's output is then
    // checked only against the fixed text above.
    if (const std::optional<std::string> reference = CReferenceOutput(sample)) {
        EXPECT_EQ(io.output, *reference);
    }
}

TEST(Calls, AFaultInACalledRoutineNamesItsFigure) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "callfault");
    // kowasu divides 10 by its argument, and main calls it with 0.
    const std::string result = AddFunction(document, "kowasu", TYPE_INT);
    Writer inside(*document.FindRoutine("kowasu"));
    inside.Assign(V(result) + "=10/" + V("a1"));
    // The assignment holding the division is taken right after it is written. This is the node the
    // fault must point at, inside the called routine rather than at main's call.
    const COrder* division = inside.Last();
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main).Assign(V(x) + "=kowasu(0)").Display("not reached");
    StringIo io;
    interp::Interpreter interpreter(document, io);
    ASSERT_EQ(interpreter.Continue(), interp::RunStatus::Faulted);
    // The figure is named by its text with the names "retValue" and "arg", not by the ids it
    // holds.
    EXPECT_EQ(cp932::ToUtf8(interpreter.FaultMessage()), "整数の 0 による割り算です（図形: retValue=10/arg）");
    EXPECT_EQ(interpreter.FaultNode(), division);
    EXPECT_EQ(interpreter.CurrentRoutine(), &main);  // the call is unwound; main's variables show
    // x is the first variable added to main, so it heads the list only if main's frame is the one
    // shown.
    EXPECT_EQ(interpreter.Variables()[0].name, "x");
}

TEST(Calls, EndlessRecursionStopsTheRun) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "recursion");
    const std::string result = AddFunction(document, "mugen", TYPE_INT);
    // mugen calls itself with no stop. The run has to end in a fault, the call depth being too
    // great, instead of exhausting the host's stack.
    Writer(*document.FindRoutine("mugen")).Assign(V(result) + "=mugen(" + V("a1") + ")");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main).Assign(V(x) + "=mugen(1)");
    StringIo io;
    interp::Interpreter interpreter(document, io);
    ASSERT_EQ(interpreter.Continue(), interp::RunStatus::Faulted);
    EXPECT_EQ(cp932::ToUtf8(interpreter.FaultMessage()), "呼び出しが深すぎます（図形: retValue=mugen(arg)）");
}

TEST(Calls, EndlessRecursionWithALargeArrayEndsBeforeTheMemory) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "recursion");
    const std::string result = AddFunction(document, "ookii", TYPE_INT);
    CRoutine& ookii = *document.FindRoutine("ookii");
    AddArray(ookii, "hyou", TYPE_REAL, 65535);  // the largest array a file holds: 512 KB a call
    // Each call holds its own 65535-element real array. A limit that counted calls alone would let
    // memory run out first.
    Writer(ookii).Assign(V(result) + "=ookii(" + V("a1") + ")");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main).Assign(V(x) + "=ookii(1)");
    StringIo io;
    interp::Interpreter interpreter(document, io);
    ASSERT_EQ(interpreter.Continue(), interp::RunStatus::Faulted);
    EXPECT_EQ(cp932::ToUtf8(interpreter.FaultMessage()), "呼び出しが深すぎます（図形: retValue=ookii(arg)）");
    EXPECT_LT(interpreter.ExecutedInstructions(), 1000u);  // a few hundred calls: 128 MB of arrays
}

}  // namespace
