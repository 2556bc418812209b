// Pascal sources compiled with Free Pascal in its default mode, without the options of the
// system's configuration file (-n: goto, the mode and everything else the program needs
// must be in the file), in both text forms, run with the program's input. The shared
// samples must print what the chart means; the programs below, written for what Pascal
// does differently from C, must print what the C program of the same chart prints.

#include <gtest/gtest.h>

#include "codegen/CCodeGenC.h"
#include "codegen/CCodeGenPascal.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

std::string SourceOf(CCodeGen& generator, TextForm form);
ChildProcess::Result CompileAndRun(const std::string& source, TextForm form, const std::string& input);

// Integer and real arithmetic as C does it, and every library function.
void BuildArithmetic(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "arithmetic");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_REAL, 4);
    Writer(main)
        .Assign(V(i) + "=7")
        .Assign(V(j) + "=" + V(i) + " / 2 * 2")
        .Display("j=" + V(j))
        .Assign(V(r) + "=" + V(i) + "/2")
        .Display("r=" + V(r))
        .Assign(V(r) + "=" + V(i) + "/2.")
        .Display("r=" + V(r))
        .Assign(V(j) + "=.5*" + V(i) + "+(" + V(i) + "-1)/4")
        .Display("j=" + V(j))
        .Assign(V(j) + "=-" + V(r) + "*3")
        .Display("j=" + V(j))
        .Assign(V(i) + "=" + F("mod") + "(" + V(r) + "*4, 4)")
        .Display("mod=" + V(i))
        .Assign(V(i) + "=100000*3")
        .Display("big=" + V(i))
        .Assign(V(r) + "=" + F("floor") + "(-3.5)")
        .Display("floor=" + V(r))
        .Assign(V(j) + "=" + F("floor") + "(2.5)")
        .Display("floor=" + V(j))
        .Assign(V(r) + "=" + F("pow") + "(-2,3)+" + F("pow") + "(0,2)")
        .Display("pow=" + V(r))
        .Assign(E(a, "0") + "=" + F("acos") + "(0.5)+" + F("asin") + "(0.5)+" + F("atan") + "(1)")
        .Assign(E(a, "1") + "=" + F("cosh") + "(1)+" + F("sinh") + "(1)+" + F("tanh") + "(1)")
        .Assign(E(a, "2") + "=" + F("cos") + "(1)+" + F("sin") + "(1)+" + F("tan") + "(1)")
        .Assign(E(a, "3") + "=" + F("exp") + "(1)+" + F("log") + "(10)+" + F("sqrt") + "(2)+" + F("abs") + "(-" + V(i) + ")")
        .For("4", i, [&](Writer& loop) { loop.Display(V(i) + " " + E(a, V(i), "f6")); })
        .Assign(V(r) + "=" + F("random") + "*10")
        .If({R(V(r), LT, "10")}, 1, [](Writer& yes, Writer&) { yes.Display("random ok"); });
}

// Every display format, on positive and negative reals; right after a letter, where C's
// widths and signs show (x1.5 is one word, x+1.5 a word and a number).
void BuildFormats(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "formats");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    Writer body(main);
    for (const std::string value : {"1234.5678", "-77.26", "0.25", "0"}) {
        body.Assign(V(r) + "=" + value)
            .Display(V(r))
            .Display("d: " + V(r, "d") + " x: " + V(r, "x") + " e: " + V(r, "e") + " e2: " + V(r, "e2"))
            .Display("f: " + V(r, "f") + " f1: " + V(r, "f1") + " f9: " + V(r, "f9"))
            .Display("v" + V(r) + "w" + V(r, "d") + J("と") + V(r, "e2") + J("と") + V(r, "f1") + "y" + V(r, "f") + "z" +
                     V(r, "e") + "x" + V(r, "x"));
    }
    body.Assign(V(n) + "=-12").Display(V(n) + " " + V(n, "d") + "/" + V(n));
}

// Japanese names, reserved words as names, comments and texts Pascal's delimiters and
// Shift_JIS second bytes could break, input into every kind of target.
void BuildNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, J("名前"));
    const std::string count = AddVariable(main, J("個数"), TYPE_INT);
    const std::string end = AddVariable(main, "end", TYPE_INT);
    const std::string type = AddVariable(main, "Type", TYPE_REAL);
    const std::string values = AddArray(main, J("値"), TYPE_REAL, 3);
    const std::string name = AddVariable(main, J("名前"), TYPE_INT);
    Writer(main)
        .Plain(ORDER_COMMENT, J("ボマ { } (* 入れ子 *) の注釈\r\n二行目 }ソ"))
        .Input(V(count), J("個数を入れてね: it's {ボマ}"))
        .Input(V(type), J("実数"))
        .Assign(V(end) + "=1")
        .Input(E(values, V(end)), J("値[1]"))
        .Assign(V(name) + "=" + V(count) + "*2")
        .Display(J("個数=") + V(count) + J(" 実数=") + V(type, "f2") + J(" 値=") + E(values, V(end)) + J("・ボマ"))
        .Display(J("名前=") + V(name))
        .Input(V(type), J("もう無い"))
        .Input(V(count), J("もう無い"))
        .Display(V(type) + " " + V(count));
}

// Leaving and repeating every kind of loop, nested loops, gotos out of loops and
// backwards, ends in the middle.
void BuildJumps(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "jumps");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    Writer body(main);
    body.For("5", i,
             [&](Writer& outer) {
                 outer.If({R(V(i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                     .For("10", j,
                          [&](Writer& inner) {
                              inner.If({R(V(j), GT, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                                  .Display(V(i) + "," + V(j));
                          })
                     .If({R(V(i), EQ, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); });
             })
        .Assign(V(k) + "=0")
        .Loop(ORDER_REPEAT, {R(V(k), GT, "100")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), LT, "3")}, 1,
                          [](Writer& yes, Writer& no) {
                              yes.Jump(JUMP_CONTINUE);
                              no.Jump(JUMP_BREAK);
                          });
              })
        .Display("k=" + V(k))
        .Loop(ORDER_WHILE, {R(V(k), LT, "10")}, 1, [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+2").Jump(JUMP_GOTO); });
    auto* out = static_cast<COrderJump*>(body.Last()->prev);
    body.Display("after while");
    out->target = body.Last();
    body.Display("k=" + V(k))
        .If({R(V(k), GE, "5")}, 1,
            [&](Writer& yes, Writer& no) {
                yes.If({R(V(k), EQ, "6")}, 1, [](Writer& a, Writer& b) {
                    a.Display("six").End();
                    b.Display("not six");
                });
                no.Display("small");
            })
        .Display("not reached");
}

// Several routines: a function and a procedure written after main in the document, called
// from main in Pascal's words; a function that leaves early with its result.
void BuildRoutines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "routines");
    VariableTable functionArguments;
    functionArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& function = *document.AddRoutine(TYPE_INT, "nibai", std::move(functionArguments), J("二倍を返します"));
    const std::string retValue = function.FindVariableByName("retValue")->id;
    const std::string k = AddVariable(function, "result", TYPE_INT);  // a function's own result in Pascal
    Writer(function)
        .Assign(V(retValue) + "=" + V("a1") + "*2")
        .If({R(V("a1"), GT, "100")}, 1, [](Writer& yes, Writer&) { yes.End(); })
        .For("2", "", [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+1").Jump(JUMP_BREAK); })
        .Display("k=" + V(k));

    VariableTable subroutineArguments;
    subroutineArguments.Add(std::make_unique<CVariable>(J("値"), TYPE_REAL, "", "h1"));
    CRoutine& subroutine = *document.AddRoutine(-1, "hyouji", std::move(subroutineArguments), J("値を表示します"));
    Writer(subroutine).Display(J("値は") + V("h1", "f2"));

    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main)
        .Assign(V(x) + "=4")
        .Plain(ORDER_DIRECT, "x := nibai(x)")
        .Plain(ORDER_CALL, "hyouji(x)")
        .Plain(ORDER_DIRECT, "x := nibai(200)")
        .Plain(ORDER_CALL, "hyouji(x)");
}

TEST(EndToEndPascalRoutines, RoutinesAreWrittenBeforeMainAndReturnTheirResult) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal})) {
        GTEST_SKIP() << *missing;
    }
    for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
        CTamar2Doc document;
        BuildRoutines(document);
        RecordingHost host;
        CCodeGenPascal generator(document, host);
        const ChildProcess::Result run = CompileAndRun(SourceOf(generator, form), form, "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(SameValues("k=1\n値は 8.00\n値は 400.00\n", run.out));
    }
}

// Counted loops whose counts are variables and expressions: an integer quotient, a real, an
// array element, a count the body lowers.
void BuildCounts(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "counts");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    Writer(main)
        .Input(V(n), "n")
        .Assign(V(r) + "=2.5")
        .Assign(E(t, "1") + "=2")
        .For(V(n), i, [&](Writer& loop) { loop.Display("a" + V(i)); })
        .For(V(n) + "/2", i, [&](Writer& loop) { loop.Display("b" + V(i)); })
        .For(V(r), i, [&](Writer& loop) { loop.Display("c" + V(i)); })
        .For("(" + V(n) + "+1)*2-" + E(t, "1"), i, [&](Writer& loop) { loop.Display("d" + V(i)); })
        .For(E(t, "1"), i, [&](Writer& loop) { loop.Display("e" + V(i)); })
        .For(V(n), i, [&](Writer& loop) { loop.Assign(V(n) + "=" + V(n) + "-1").Display("f" + V(i) + " " + V(n)); })
        .Display("after " + V(i) + " " + V(n));
}

// Branches nested twenty deep, alternately in the YES and the NO side.
void BuildDeepBranches(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "deep");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    std::function<void(Writer&, int)> nest = [&](Writer& w, int depth) {
        if (depth == 20) {
            w.Display("depth " + V(n));
            return;
        }
        w.Assign(V(n) + "=" + V(n) + "+1")
            .If({R(V(n), depth % 2 == 0 ? LT : GT, "100")}, 1, [&](Writer& yes, Writer& no) {
                Writer& inner = depth % 2 == 0 ? yes : no;
                nest(inner, depth + 1);
                (depth % 2 == 0 ? no : yes).Display("not " + std::to_string(depth));
            });
    };
    Writer body(main);
    nest(body, 0);
    body.Display("n=" + V(n));
}

// Names that are Pascal's own words or the generated code's (some of them, such as public and
// external, only where they follow another variable), and two names differing only in case,
// which C keeps apart.
void BuildOwnWords(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "words");
    std::vector<std::string> ids;
    std::string shown;
    int value = 1;
    Writer body(main);
    for (const char* name : {"begin", "result", "Label01", "boolean", "str", "signedof", "s", "exit", "writeln",
                             "Integer", "x", "X", "words", "label", "public", "export", "external", "cvar",
                             "weakexternal", "otherwise", "specialize", "bitpacked", "resourcestring",
                             "dispinterface"}) {
        const std::string id = AddVariable(main, name, TYPE_INT);
        body.Assign(V(id) + "=" + std::to_string(value++));
        shown += std::string(name) + "=" + V(id) + " ";
    }
    const std::string r = AddVariable(main, "real", TYPE_REAL);
    body.Assign(V(r) + "=1.5")
        .For("2", "", [&](Writer& loop) { loop.Jump(JUMP_CONTINUE); })
        .Display(shown + V(r, "f2"));
}

// Every operator with parentheses, integers and reals mixed, C's integer quotient and
// remainder of negative numbers, a real given to an integer.
void BuildOperators(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "operators");
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string x = AddVariable(main, "x", TYPE_REAL);
    const std::string y = AddVariable(main, "y", TYPE_REAL);
    Writer body(main);
    body.Assign(V(a) + "=7").Assign(V(b) + "=2").Assign(V(c) + "=-3").Assign(V(x) + "=1.5");
    for (const std::string& expression : std::vector<std::string>{V(a) + "+" + V(b) + "*" + V(c), "(" + V(a) + "+" + V(b) + ")*" + V(c), V(a) + "-(" + V(b) + "-" + V(c) + ")",
          "-" + V(a) + "/" + V(b), V(a) + "/" + V(b) + "*" + V(b), "(" + V(a) + "+" + V(b) + ")/(" + V(c) + "-1)",
          V(a) + "/" + V(b) + "/" + V(c), V(c) + "/" + V(b), "-(" + V(a) + ")", F("mod") + "(" + V(c) + "," + V(b) + ")",
          V(a) + " / " + V(b) + " + " + V(c) + " * ( " + V(a) + " - 1 )", "7/2", "100000*100000"}) {
        body.Assign(V(k) + "=" + expression).Display("k=" + V(k));
    }
    for (const std::string& expression : std::vector<std::string>{V(x) + "*" + V(a) + "/" + V(b), V(a) + "/" + V(b) + "*" + V(x), V(a) + "/(" + V(b) + "*1.0)", "7.0/2",
          "1/" + V(b), "-" + V(x) + "*-2", V(a) + "/4.", "2.5e1+1e-1", V(x) + "-" + V(a) + "/" + V(b) + "/2"}) {
        body.Assign(V(y) + "=" + expression).Display("y=" + V(y));
    }
    body.Assign(V(k) + "=" + V(x) + "*3").Display("k=" + V(k)).Assign(V(k) + "=-" + V(x) + "*3").Display("k=" + V(k));
    const std::string big = AddVariable(main, "big", TYPE_LONG);
    body.Assign(V(big) + "=2000000000")
        .Assign(V(big) + "=" + V(big) + "+" + V(big))
        .Display("big=" + V(big))
        .Assign(V(big) + "=" + V(big) + "/3")
        .Display("big=" + V(big, "d"));
}

// A display longer than Pascal's short strings, with many items.
void BuildLongDisplay(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "long");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    std::string text = std::string(300, 'x') + J("日本語のとても長い表示") + "'quote' ";
    for (int i = 0; i < 30; ++i) {
        text += "n" + std::to_string(i) + "=" + V(n) + " r=" + V(r, i % 2 == 0 ? "f2" : "") + J("、");
    }
    Writer(main).Assign(V(n) + "=-4").Assign(V(r) + "=-0.125").Display(text);
}

// Routines calling each other in both directions of the document's order, with arguments
// of both types, a real function, a procedure without arguments, recursion.
void BuildCalls(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "calls");
    CRoutine& second = *document.AddRoutine(-1, "second", VariableTable(), "");
    Writer(second).Display("second");

    VariableTable firstArguments;
    firstArguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "p1"));
    firstArguments.Add(std::make_unique<CVariable>("w", TYPE_REAL, "", "p2"));
    CRoutine& first = *document.AddRoutine(-1, "first", std::move(firstArguments), "");
    Writer(first).Display("first " + V("p1") + " " + V("p2", "f2")).Plain(ORDER_CALL, "second()");

    VariableTable halfArguments;
    halfArguments.Add(std::make_unique<CVariable>("v", TYPE_REAL, "", "h1"));
    CRoutine& half = *document.AddRoutine(TYPE_REAL, "half", std::move(halfArguments), "");
    Writer(half).Assign(V(half.FindVariableByName("retValue")->id) + "=" + V("h1") + "/2");

    VariableTable factArguments;
    factArguments.Add(std::make_unique<CVariable>("m", TYPE_INT, "", "f1"));
    CRoutine& fact = *document.AddRoutine(TYPE_INT, "fact", std::move(factArguments), "");
    const std::string result = fact.FindVariableByName("retValue")->id;
    Writer(fact)
        .Assign(V(result) + "=1")
        .If({R(V("f1"), GT, "1")}, 1, [&](Writer& yes, Writer&) { yes.Plain(ORDER_DIRECT, "retValue := m * fact(m - 1)"); });

    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    Writer(main)
        .Plain(ORDER_CALL, "first(3, 2.5)")
        .Plain(ORDER_DIRECT, "r := half(5)")
        .Plain(ORDER_DIRECT, "k := fact(5)")
        .Display("r=" + V(r) + " k=" + V(k));
}

TEST(EndToEndPascalRoutines, RoutinesCallEachOtherInEitherOrder) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal})) {
        GTEST_SKIP() << *missing;
    }
    CTamar2Doc document;
    BuildCalls(document);
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    const ChildProcess::Result run = CompileAndRun(SourceOf(generator, TextForm::Utf8Lf), TextForm::Utf8Lf, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues("first 3 +2.50\nsecond\nr=2.500000 k=120\n", run.out));
}

// Direct code typed as C: assignments with "=", an integer quotient, a closing ";", names
// Pascal takes otherwise (Japanese, reserved words) for variables and routines.
void BuildDirect(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "direct");
    VariableTable showArguments;
    showArguments.Add(std::make_unique<CVariable>(J("値"), TYPE_INT, "", "s1"));
    CRoutine& show = *document.AddRoutine(-1, J("表示"), std::move(showArguments), "");
    Writer(show).Display(J("値は") + V("s1"));

    VariableTable twiceArguments;
    twiceArguments.Add(std::make_unique<CVariable>("end", TYPE_INT, "", "t1"));
    CRoutine& twice = *document.AddRoutine(TYPE_INT, "twice", std::move(twiceArguments), "");
    Writer(twice).Plain(ORDER_DIRECT, "retValue = end * 2;");

    const std::string total = AddVariable(main, J("合計"), TYPE_INT);
    const std::string end = AddVariable(main, "end", TYPE_INT);
    Writer(main)
        .Assign(V(total) + "=7")
        .Plain(ORDER_DIRECT, J("end = twice(合計) / 4"))
        .Plain(ORDER_DIRECT, J("合計 = 合計 * 2 + end;"))
        .Plain(ORDER_DIRECT, J("表示(合計)"))
        .Plain(ORDER_DIRECT, J("表示(twice(end))"));
}

// Programs with nothing to do: the new document's start and end, and an empty routine.
TEST(EndToEndPascalEmpty, EmptyProgramsBuildAndPrintNothing) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal})) {
        GTEST_SKIP() << *missing;
    }
    for (const bool withRoutine : {false, true}) {
        CTamar2Doc document;
        NewMain(document, "empty");
        if (withRoutine) {
            document.AddRoutine(-1, "nothing", VariableTable(), "");
        }
        RecordingHost host;
        CCodeGenPascal generator(document, host);
        const ChildProcess::Result run = CompileAndRun(SourceOf(generator, TextForm::ShiftJisCrLf), TextForm::ShiftJisCrLf, "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Ten and eleven digits, which the format dialog writes as the characters after '9'.
TEST(EndToEndPascalFormats, ElevenDigitsAtMost) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal})) {
        GTEST_SKIP() << *missing;
    }
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "digits");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer(main).Assign(V(r) + "=2.5").Display(V(r, "f:") + " " + V(r, "f;"));
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    const ChildProcess::Result run = CompileAndRun(SourceOf(generator, TextForm::Utf8Lf), TextForm::Utf8Lf, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "+2.5000000000 +2.50000000000\n");
}

// A goto back to an earlier instruction makes a loop of its own.
void BuildBackwardGoto(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "backward");
    const std::string k = AddVariable(main, "k", TYPE_INT);
    Writer body(main);
    body.Assign(V(k) + "=0").Assign(V(k) + "=" + V(k) + "+1");
    COrder* again = body.Last();
    body.Display("k=" + V(k)).If({R(V(k), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); }).Display("done");
}

// C's integer quotient, and numbers written ".5" and "2.", wherever an expression stands:
// both sides of a relation, counts, array indexes in every position, display items. The
// primes below 20 come from n/d*d, which equals n only when d divides it.
void BuildQuotientsEverywhere(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "quotients");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string d = AddVariable(main, "d", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 6);
    const std::string u = AddArray(main, "u", TYPE_REAL, 3);
    Writer(main)
        .For("6", i, [&](Writer& loop) { loop.Assign(E(t, V(i)) + "=" + V(i) + "*10"); })
        .Assign(V(n) + "=2")
        .Loop(ORDER_WHILE, {R(V(n), LT, "20")}, 1,
              [&](Writer& outer) {
                  outer.Assign(V(k) + "=1")
                      .Assign(V(d) + "=2")
                      .Loop(ORDER_WHILE, {R(V(d), LT, V(n)), R(V(k), EQ, "1")}, 1,
                            [&](Writer& inner) {
                                inner.If({R(V(n), EQ, V(n) + "/" + V(d) + "*" + V(d))}, 1,
                                         [&](Writer& yes, Writer&) { yes.Assign(V(k) + "=0"); })
                                    .Assign(V(d) + "=" + V(d) + "+1");
                            })
                      .If({R(V(k), EQ, "1")}, 1, [&](Writer& yes, Writer&) { yes.Display("prime " + V(n)); })
                      .Assign(V(n) + "=" + V(n) + "+1");
              })
        .Assign(V(k) + "=3")
        .If({R(V(k), EQ, "7/2")}, 1, [](Writer& yes, Writer& no) {
            yes.Display("7/2 is 3");
            no.Display("7/2 is not 3");
        })
        .If({R(E(t, V(n) + "/4"), EQ, "50"), R(V(k), NE, V(n) + "/" + V(k) + "-3")}, 1,
            [](Writer& yes, Writer&) { yes.Display("index in a relation"); })
        .For(V(n) + "/3", i, [&](Writer& loop) { loop.Display("a" + V(i)); })
        .For(".5*4", i, [&](Writer& loop) { loop.Display("b" + V(i)); })
        .For(E(t, "7/2") + "/10", i, [&](Writer& loop) { loop.Display("c" + V(i)); })
        .Display("t=" + E(t, V(n) + "/4") + " " + E(t, "11/2"))
        .Assign(E(t, V(n) + "/7") + "=" + V(n) + "/3")
        .Input(E(t, V(n) + "/10"), "t")
        .Assign(V(k) + "=" + E(t, V(n) + "/7") + "*2+" + E(t, "5/2"))
        .Display("k=" + V(k))
        .Assign(E(u, V(n) + "/10") + "=.5*3")
        .Assign(V(r) + "=" + E(u, "5/2") + "+3.")
        .Display("r=" + V(r) + " u=" + E(u, V(k) + "/" + V(k) + "+1"))
        .If({R(V(r), GT, ".5+2."), R(E(u, "3/2"), LT, ".5")}, 0, [](Writer& yes, Writer&) { yes.Display("halves"); })
        .Loop(ORDER_REPEAT, {R(V(r), LT, V(k) + "/4")}, 1, [&](Writer& loop) {
            loop.Assign(V(r) + "=" + V(r) + "-1").Display("r=" + V(r));
        });
}

// One line for every input, as the C program's fgets and sscanf read them: a blank line,
// leading blanks, text after the number, an exponent given to an integer, and the end of
// the input, each give what C gives.
void BuildInputLines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "lines");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 2);
    Writer body(main);
    for (const bool integer : {true, true, false, true, false, true, false, false, true, false, true, false, true, false,
                               true, false, true, false}) {
        body.Input(integer ? V(n) : V(r), integer ? "n" : "r").Display(integer ? "n=" + V(n) : "r=" + V(r));
    }
    body.Input(E(t, "1"), "t").Display("t=" + E(t, "1"));
}

constexpr const char* kInputLines =
    "12abc\n\n  7\n2.5e1x\n1e3\n-.5\n\t-8 9\n.\n+4\n5.\n- 3\nabc\n0x1F\n1e+\n3.9\n  -0\n";

// Display texts with apostrophes: at the end, alone, doubled, beside items.
void BuildApostrophes(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "apostrophes");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    Writer(main)
        .Assign(V(n) + "=5")
        .Display("it's'")
        .Display("'")
        .Display("''")
        .Display("'" + V(n) + "'")
        .Display(V(n) + "'" + V(n) + "''")
        .Display("the learners'");
}

// A routine whose argument is an array: the routine reads the caller's array and what it
// changes in it the caller sees, as in C.
void BuildArrayArgument(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "arrays");
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariableArray>("a", TYPE_INT + TYPE_ARRAY_OFFSET, "", 3, "a1"));
    arguments.Add(std::make_unique<CVariable>("m", TYPE_INT, "", "a2"));
    CRoutine& total = *document.AddRoutine(-1, "total", std::move(arguments), "");
    const std::string i = AddVariable(total, "i", TYPE_INT);
    const std::string s = AddVariable(total, "s", TYPE_INT);
    Writer(total)
        .Assign(V(s) + "=0")
        .For(V("a2"), i, [&](Writer& loop) { loop.Assign(V(s) + "=" + V(s) + "+" + E("a1", V(i))); })
        .Display("sum=" + V(s))
        .Assign(E("a1", "0") + "=99");

    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    Writer(main)
        .Assign(E(t, "0") + "=1")
        .Assign(E(t, "1") + "=2")
        .Assign(E(t, "2") + "=4")
        .Plain(ORDER_CALL, "total(t,3)")
        .Display("t0=" + E(t, "0"));
}

// Functions of the math unit used only in a relation and a count: the unit is still used.
void BuildMathOutsideAssignments(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "mathoutside");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer(main)
        .Assign(V(r) + "=1")
        .If({R(V(r), GT, F("cosh") + "(0)-1+" + F("asin") + "(0)")}, 1, [](Writer& yes, Writer&) { yes.Display("above"); })
        .For(F("sinh") + "(0)+" + F("acos") + "(1)+2", i, [&](Writer& loop) { loop.Display("i=" + V(i)); });
}

// The remainder and the power used only in a count, a relation and an index: their support
// functions are written and the calls compile wherever they stand.
void BuildLibraryOutsideAssignments(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "libraryoutside");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    Writer(main)
        .For(F("mod") + "(7,4)", i, [&](Writer& loop) { loop.Display("i=" + V(i)); })
        .Assign(V(k) + "=3")
        .If({R(V(k), EQ, F("mod") + "(" + V(k) + "*5,4)")}, 1, [](Writer& yes, Writer&) { yes.Display("mod"); })
        .If({R(V(k), LT, F("pow") + "(2,3)/2")}, 1, [](Writer& yes, Writer&) { yes.Display("pow"); })
        .Assign(E(t, F("mod") + "(9,4)") + "=5")
        .Display("t=" + E(t, F("mod") + "(" + V(k) + "+2,4)"));
}

// A routine's own variables start at 0 on every call, as C's declarations give them: a
// count, a real and an array raised before anything is given to them.
void BuildRoutineLocals(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "locals");
    CRoutine& count = *document.AddRoutine(-1, "count", VariableTable(), "");
    const std::string n = AddVariable(count, "n", TYPE_INT);
    const std::string x = AddVariable(count, "x", TYPE_REAL);
    const std::string t = AddArray(count, "t", TYPE_INT, 3);
    Writer(count)
        .Assign(V(n) + "=" + V(n) + "+1")
        .Assign(V(x) + "=" + V(x) + "+0.5")
        .Assign(E(t, "2") + "=" + E(t, "2") + "+" + E(t, "1") + "+3")
        .Display("n=" + V(n) + " x=" + V(x) + " t=" + E(t, "2"));
    Writer(main).Plain(ORDER_CALL, "count()").Plain(ORDER_CALL, "count()");
}

// A real given to an integer argument: C cuts it towards zero, in a call inside an
// assignment and in the arguments of the remainder.
void BuildRealArguments(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "realarguments");
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& function = *document.AddRoutine(TYPE_INT, "nibai", std::move(arguments), "");
    Writer(function).Assign(V(function.FindVariableByName("retValue")->id) + "=" + V("a1") + "*2");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer(main)
        .Assign(V(r) + "=2.7")
        .Assign(V(x) + "=nibai(" + V(r) + ")*10 + nibai(-" + V(r) + ")")
        .Display("x=" + V(x))
        .Assign(V(x) + "=" + F("mod") + "(" + V(r) + "*3, " + V(r) + ")")
        .Display("mod=" + V(x));
}

struct PascalProgram {
    std::string name;
    std::function<void(CTamar2Doc&)> build;
    std::string input;
};

const std::vector<PascalProgram>& PascalPrograms() {
    static const std::vector<PascalProgram> programs = {
        {"arithmetic", BuildArithmetic, ""},
        {"formats", BuildFormats, ""},
        {"names", BuildNames, "12\n2.5\n-3.75\n"},
        {"jumps", BuildJumps, ""},
        {"counts", BuildCounts, "3\n"},
        {"deep", BuildDeepBranches, ""},
        {"words", BuildOwnWords, ""},
        {"operators", BuildOperators, ""},
        {"long", BuildLongDisplay, ""},
        {"direct", BuildDirect, ""},
        {"backward", BuildBackwardGoto, ""},
        {"quotients", BuildQuotientsEverywhere, "5\n"},
        {"input", BuildInputLines, kInputLines},
        {"apostrophes", BuildApostrophes, ""},
        {"arrayargument", BuildArrayArgument, ""},
        {"mathoutside", BuildMathOutsideAssignments, ""},
        {"libraryoutside", BuildLibraryOutsideAssignments, ""},
        {"locals", BuildRoutineLocals, ""},
        {"realarguments", BuildRealArguments, ""},
        {CLiteralsProgram().name, CLiteralsProgram().build, ""},
        {ChangingCountsProgram().name, ChangingCountsProgram().build, ""},
        {LibraryUsesProgram().name, LibraryUsesProgram().build, LibraryUsesProgram().input},
    };
    return programs;
}

std::string SourceOf(CCodeGen& generator, TextForm form) {
    generator.SetTextForm(form);
    return *generator.WriteSource();
}

// Compiles the source and runs it with the input; the output as UTF-8. A source that does not
// compile gives the compiler's messages and the source as the run's errors.
ChildProcess::Result CompileAndRun(const std::string& source, TextForm form, const std::string& input) {
    const ToolchainRun result = Toolchains::CompileAndRun(Toolchain::FreePascal, {source, form}, input);
    if (!result.Compiled()) {
        return {result.compileStatus, "", "compile failed:\n" + result.diagnostics + "\n" + source};
    }
    return result.run;
}

std::string FormName(TextForm form) {
    return form == TextForm::ShiftJisCrLf ? "sjis" : "utf8";
}

// ---------------------------------------------------------------------------------------

struct SampleRun {
    SampleProgram sample;
    TextForm form;
};

std::vector<SampleRun> SampleRuns() {
    std::vector<SampleRun> runs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        if (sample.runs) {
            for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
                runs.push_back({sample, form});
            }
        }
    }
    return runs;
}

class EndToEndPascal : public ::testing::TestWithParam<SampleRun> {};

TEST_P(EndToEndPascal, ProgramPrintsWhatTheChartMeans) {
    const SampleProgram& sample = GetParam().sample;
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal})) {
        GTEST_SKIP() << *missing;
    }
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    const ChildProcess::Result run = CompileAndRun(SourceOf(generator, GetParam().form), GetParam().form, sample.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(sample.expectedOutput, run.out));
}

INSTANTIATE_TEST_SUITE_P(Samples, EndToEndPascal, ::testing::ValuesIn(SampleRuns()),
                         [](const auto& info) { return info.param.sample.name + "_" + FormName(info.param.form); });

// ---------------------------------------------------------------------------------------

struct PascalRun {
    PascalProgram program;
    TextForm form;
};

std::vector<PascalRun> PascalRuns() {
    std::vector<PascalRun> runs;
    for (const PascalProgram& program : PascalPrograms()) {
        for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
            runs.push_back({program, form});
        }
    }
    return runs;
}

class PascalLikeC : public ::testing::TestWithParam<PascalRun> {};

TEST_P(PascalLikeC, PrintsWhatTheCProgramPrints) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    const PascalProgram& program = GetParam().program;
    CTamar2Doc document;
    program.build(document);
    RecordingHost host;

    CCodeGenC c(document, host);
    const ToolchainRun cRun = Toolchains::CompileAndRun(Toolchain::Gcc, {SourceOf(c, TextForm::Utf8Lf)}, program.input);
    ASSERT_TRUE(cRun.Compiled()) << cRun.diagnostics;
    ASSERT_EQ(cRun.run.status, 0) << cRun.run.err;
    ASSERT_FALSE(cRun.run.out.empty());

    CCodeGenPascal pascal(document, host);
    const ChildProcess::Result run = CompileAndRun(SourceOf(pascal, GetParam().form), GetParam().form, program.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(cRun.run.out, run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, PascalLikeC, ::testing::ValuesIn(PascalRuns()),
                         [](const auto& info) { return info.param.program.name + "_" + FormName(info.param.form); });

// ---------------------------------------------------------------------------------------

// Random chart programs must print what their C program prints; RandomProgramCount and
// RandomProgramForm say how many and in which form.
class RandomPascal : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPascal, PrintsWhatTheCProgramPrints) {
    const SampleProgram sample = RandomSample(GetParam(), {});
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::FreePascal, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    const std::optional<std::string> reference = CReferenceOutput(sample);
    if (!reference) {
        GTEST_SKIP() << "the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "the C program prints numbers too large for every language to hold alike";
    }
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    const TextForm form = RandomProgramForm();
    const ChildProcess::Result run = CompileAndRun(SourceOf(generator, form), form, sample.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(*reference, run.out));
}

// By seed, so that a failure names the program to build again.
INSTANTIATE_TEST_SUITE_P(Random, RandomPascal, ::testing::Range(1u, 1u + static_cast<unsigned>(RandomProgramCount())),
                         [](const auto& info) { return "random" + std::to_string(info.param); });

}  // namespace
