// The Java sources compiled with javac and run with java, in both text forms (Shift_JIS
// compiled with -encoding Shift_JIS, UTF-8 with -encoding UTF-8), from a file named as the
// learner's export names it. Each run is fed the program's input and must print what the
// C run prints, compared by value. Besides the shared sample programs, programs of our own
// hold what Java is strict about: code after break, continue and return, endless loops,
// real values into integers, formatted reals, Japanese names, texts with quotes and
// backslashes. Their expected outputs are checked against the C run (gcc) as well.

#include <gtest/gtest.h>

#include <functional>

#include "codegen/CCodeGenC.h"
#include "codegen/CCodeGenJava.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputPath.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// Code after break, continue and return, in the same block, after an if whose two
// branches both end the program, after a repeat loop whose body always returns; an
// endless loop left by break only.
void BuildReach(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "reach");
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    VariableTable none;
    CRoutine& once = *document.AddRoutine(-1, "once", std::move(none), J("一度だけ"));
    const std::string n = AddVariable(once, "n", TYPE_INT);
    Writer(once)
        .Loop(ORDER_REPEAT, {R(V(n), GT, "100")}, 1, [](Writer& loop) { loop.Display("once").End(); })
        .Display("never in once");
    Writer(main)
        .Plain(ORDER_CALL, "once()")
        .Assign(V(k) + "=0")
        .Loop(ORDER_WHILE, {"&%bt&%"}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), GE, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                      .Display("k=" + V(k));
              })
        .For("3", i, [&](Writer& loop) { loop.Display("i=" + V(i)).Jump(JUMP_BREAK).Display("never after break"); })
        .For("2", i, [](Writer& loop) { loop.Jump(JUMP_CONTINUE).Plain(ORDER_COMMENT, "skipped").Display("never"); })
        .Loop(ORDER_REPEAT, {R(V(k), GT, "100")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), EQ, "5")}, 1, [](Writer& yes, Writer& no) {
                          yes.Display("five").End();
                          no.Display("not five").End();
                      });
              })
        .End()
        .Display("never after end");
}

// Reads until 0 in a loop that only the end of the program leaves; a function and a
// subroutine called by direct text.
void BuildEndless(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "endless");
    VariableTable functionArguments;
    functionArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& twice = *document.AddRoutine(TYPE_INT, "twice", std::move(functionArguments), J("二倍"));
    Writer(twice).Assign(V(twice.FindVariableByName("retValue")->id) + "=" + V("a1") + "*2");
    VariableTable subroutineArguments;
    subroutineArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "h1"));
    CRoutine& show = *document.AddRoutine(-1, "show", std::move(subroutineArguments), J("表示"));
    Writer(show).Display(J("値は") + V("h1"));

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    Writer(main)
        .Loop(ORDER_WHILE, {"&%bt&%"}, 1,
              [&](Writer& loop) {
                  loop.Input(V(x), J("数を入れてください"))
                      .If({R(V(x), EQ, "0")}, 1, [](Writer& yes, Writer&) { yes.Display("bye").End(); })
                      .Plain(ORDER_DIRECT, "y = twice(x)")
                      .Plain(ORDER_CALL, "show(y)");
              })
        .Display("never");
}

// Reals into integers, the remainder of reals, every library function, every display
// format with halves and signs, input into array elements and a Japanese name, texts with
// quotes, backslashes and second bytes 0x5C; a title that is no Java name.
void BuildConversions(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "計算-1 版");  // titles are UTF-8 file names
    const std::string money = AddVariable(main, J("金額"), TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string m = AddVariable(main, "m", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string result = AddVariable(main, J("結果"), TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    const std::string b = AddArray(main, "b", TYPE_REAL, 2);
    Writer body(main);
    body.Plain(ORDER_COMMENT, J("C:\\users の */ 例 ソ"))
        .Assign(V(r) + "=2.75")
        .Assign(V(money) + "=" + V(r) + "*2")
        .Display(J("金額=") + V(money))
        .Assign(V(money) + "=" + F("floor") + "(" + V(r) + ")")
        .Assign(V(y) + "=" + F("sqrt") + "(17)")
        .Assign(E(a, V(i)) + "=" + V(r))
        .Assign(V(r) + "=7/2")
        .Assign(V(m) + "=" + F("mod") + "(" + V(r) + ",2)")
        .Display(V(y) + V(m) + " " + V(money) + " " + E(a, V(i)) + " " + V(r, "f1"))
        .Assign(V(m) + "=" + F("abs") + "(-3)")
        .Display("abs=" + V(m))
        .Assign(V(r) + "=-2.5")
        .Display("d=" + V(r, "d") + " x=" + V(r, "x"))
        .Assign(V(r) + "=0.125")
        .Display("f2=" + V(r, "f2"))
        .Assign(V(r) + "=1.0005")
        .Display("f3=" + V(r, "f3"))
        .Assign(V(r) + "=0")
        .Display("e2=" + V(r, "e2") + " f=" + V(r, "f"))
        .Assign(V(r) + "=-1234.5678")
        .Display("e=" + V(r, "e") + " e1=" + V(r, "e1"));
    const std::vector<std::pair<std::string, std::string>> functions = {
        {"acos", "(0.5)"}, {"asin", "(0.5)"}, {"atan", "(1.0)"}, {"cosh", "(1.0)"}, {"sinh", "(1.0)"},
        {"tanh", "(1.0)"}, {"cos", "(1.0)"},  {"exp", "(1.0)"},  {"log", "(10.0)"}, {"pow", "(2.0,0.5)"},
        {"sin", "(1.0)"},  {"sqrt", "(2.0)"}, {"tan", "(1.0)"},  {"floor", "(-2.5)"}, {"abs", "(-1.5)"}};
    for (const auto& [name, arguments] : functions) {
        body.Assign(V(result) + "=" + F(name) + arguments).Display(name + "=" + V(result, "f6"));
    }
    body.Assign(V(result) + "=" + F("random") + "*6+1")
        .If({R(V(result), GE, "1"), R(V(result), LT, "7")}, 1, [](Writer& yes, Writer&) { yes.Display("random ok"); })
        .For("2", i,
             [&](Writer& loop) {
                 loop.Input(E(b, V(i)), J("実数 \"b[i]\" \\ ソ"))
                     .Input(E(a, V(i)), J("整数"))
                     .Display("b=" + E(b, V(i), "f2") + " a=" + E(a, V(i)));
             })
        .Input(V(money), J("金額を入れてください"))
        .Display(J("表示 \"引用\" \\ ソ ") + V(money) + J(" 円"));
}

// Branches nested in both sides with break and continue in them, AND and OR conditions,
// nested counted loops, a repeat loop, an empty display.
void BuildNesting(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "nesting");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string s = AddVariable(main, "s", TYPE_INT);
    const std::string t = AddVariable(main, "t", TYPE_INT);
    Writer(main)
        .For("4", i,
             [&](Writer& loop) {
                 loop.If({R(V(i), EQ, "1")}, 1, [&](Writer& yes, Writer& no) {
                     yes.Jump(JUMP_CONTINUE);
                     no.If({R(V(i), EQ, "3")}, 1, [&](Writer& innerYes, Writer& innerNo) {
                         innerYes.Jump(JUMP_BREAK);
                         innerNo.Display("i=" + V(i));
                     });
                 });
             })
        .Assign(V(s) + "=0")
        .Loop(ORDER_WHILE, {R(V(s), LT, "20")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(s) + "=" + V(s) + "+1")
                      .If({R(V(s), LT, "5"), R(V(s), GT, "15")}, 0, [&](Writer& yes, Writer& no) {
                          yes.If({R(V(s), EQ, "2")}, 1, [&](Writer& innerYes, Writer& innerNo) {
                              innerYes.Jump(JUMP_CONTINUE);
                              innerNo.Display("s=" + V(s));
                          });
                          no.If({R(V(s), EQ, "10")}, 1, [](Writer& innerYes, Writer&) { innerYes.Jump(JUMP_BREAK); });
                      });
              })
        .For("3", i,
             [&](Writer& outer) {
                 outer.For("3", j, [&](Writer& inner) {
                     inner.If({R(V(j), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                         .If({R(V(j), EQ, "2"), R(V(i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                         .Display(V(i) + " " + V(j));
                 });
             })
        .Display("")
        .Assign(V(t) + "=0")
        .Loop(ORDER_REPEAT, {R(V(t), GE, "3"), R(V(t), EQ, "10")}, 0,
              [&](Writer& loop) { loop.Assign(V(t) + "=" + V(t) + "+1").Display("t=" + V(t)); });
}

// Reals shown without a format right after Japanese text (the comparison reads them as
// text there, so they must print as printf prints "%f"); negative values that round to
// zero and a negative zero; nan and inf in every format.
void BuildSpecialReals(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "specialreals");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string one = AddVariable(main, "one", TYPE_REAL);
    Writer body(main);
    body.Assign(V(r) + "=8.25").Display(J("値は") + V(r) + J("と") + V(r, "e2"));
    body.Assign(V(r) + "=-0.001").Display(J("小") + V(r, "f2") + J("と") + V(r, "f1") + J("と") + V(r, "d"));
    body.Assign(V(r) + "=0*" + V(r)).Display(J("零") + V(r) + J("と") + V(r, "e2"));
    body.Assign(V(one) + "=-1");
    const std::vector<std::string> values = {F("sqrt") + "(" + V(one) + ")", F("exp") + "(1000.0)",
                                             "-" + F("exp") + "(1000.0)"};
    for (const std::string& value : values) {
        body.Assign(V(r) + "=" + value)
            .Display("[" + V(r) + "][" + V(r, "f2") + "][" + V(r, "e3") + "][" + V(r, "e") + "][" + V(r, "f") + "]");
    }
}

// Names C takes and Java does not: Java's words, classes the generated code calls, main's
// parameter, a katakana middle dot; as scalars, arrays, indexes, input targets, counters,
// counts and arguments.
void BuildJavaWords(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "javawords");
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("new", TYPE_INT, "", "a1"));
    arguments.Add(std::make_unique<CVariable>("double_", TYPE_REAL, "", "a2"));
    CRoutine& scaled = *document.AddRoutine(TYPE_REAL, "scaled", std::move(arguments), J("倍"));
    const std::string final = AddVariable(scaled, "final", TYPE_REAL);
    Writer(scaled)
        .Assign(V(final) + "=" + V("a1") + "*" + V("a2"))
        .Assign(V(scaled.FindVariableByName("retValue")->id) + "=" + V(final));

    const std::string fresh = AddVariable(main, "new", TYPE_INT);
    const std::string self = AddVariable(main, "this", TYPE_INT);
    const std::string math = AddVariable(main, "Math", TYPE_REAL);
    const std::string system = AddVariable(main, "System", TYPE_INT);
    const std::string string = AddVariable(main, "String", TYPE_REAL);
    const std::string args = AddVariable(main, "args", TYPE_INT);
    const std::string dot = AddVariable(main, J("合・計"), TYPE_INT);
    const std::string bytes = AddArray(main, "byte", TYPE_INT, 3);
    const std::string finals = AddArray(main, "final", TYPE_REAL, 3);
    Writer(main)
        .Assign(V(args) + "=2")
        .For(V(args) + "+1", self,
             [&](Writer& loop) {
                 loop.Input(E(bytes, V(self)), J("整数"))
                     .Assign(E(finals, V(self)) + "=" + E(bytes, V(self)) + "/2.0")
                     .Assign(V(dot) + "=" + V(dot) + "+" + E(bytes, V(self)));
             })
        .Input(V(fresh), "new?")
        .Input(V(math), "Math?")
        .Assign(V(string) + "=" + F("sqrt") + "(" + V(math) + ")+" + E(finals, "1"))
        .Assign(V(system) + "=" + F("mod") + "(" + V(fresh) + "," + V(args) + "+1)")
        .Plain(ORDER_DIRECT, "Math = scaled(2, 1.25)")
        .Display("new=" + V(fresh) + " this=" + V(self) + " Math=" + V(math, "f2") + " String=" + V(string, "e3") +
                 " System=" + V(system, "x") + J(" 合・計=") + V(dot) + " byte=" + E(bytes, "2") + " final=" +
                 E(finals, V(args)));
}

// A chart that is only its start and end, and one whose first node ends it.
void BuildEmpty(CTamar2Doc& document) {
    NewMain(document, "empty");
}

void BuildOnlyEnd(CTamar2Doc& document) {
    Writer(NewMain(document, "onlyend")).End();
}

// Twenty branches nested in both sides; counts given by expressions and a real; every
// operator with parentheses, into integers and reals; every format on negative values.
void BuildDeep(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "deep");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::function<void(Writer&, int)> nest = [&](Writer& w, int level) {
        if (level == 20) {
            w.Display("depth " + V(x));
            return;
        }
        const std::string bound = std::to_string(level);
        w.If({level % 2 == 0 ? R(V(x), GE, bound) : R(V(x), LT, bound)}, 1, [&](Writer& yes, Writer& no) {
            if (level % 2 == 0) {
                nest(yes, level + 1);
                no.Display("no at " + std::to_string(level));
            } else {
                yes.Display("yes at " + std::to_string(level));
                nest(no, level + 1);
            }
        });
    };
    Writer body(main);
    body.Input(V(x), "x?");
    nest(body, 0);
    body.Assign(V(n) + "=3")
        .Assign(V(r) + "=2.5")
        .For("(" + V(n) + "+1)*2-" + V(n), i, [&](Writer& loop) { loop.Display("a" + V(i)); })
        .For(V(r), i, [&](Writer& loop) { loop.Display("b" + V(i)); })
        .Assign(V(x) + "=((" + V(n) + "+7)*(" + V(n) + "-10))/(2+" + V(n) + ")-(-" + V(n) + ")")
        .Assign(V(r) + "=((" + V(n) + "+7)*(" + V(n) + "-10))/(2+" + V(n) + ")-(-" + V(r) + ")/4")
        .Display("x=" + V(x) + " r=" + V(r, "f3"))
        .Assign(V(x) + "=" + V(r) + "*-2")
        .Assign(V(r) + "=" + V(r) + "*1.5")
        .Display("[" + V(x) + "][" + V(r) + "][" + V(r, "d") + "][" + V(r, "x") + "][" + V(r, "e") + "][" +
                 V(r, "e1") + "][" + V(r, "f") + "][" + V(r, "f1") + "][" + V(r, "f5") + "]")
        .Assign(V(r) + "=-0.000123456")
        .Display("[" + V(r) + "][" + V(r, "e4") + "][" + V(r, "f6") + "][" + V(r, "d") + "]");
}

// Input lines that are not plain numbers: the number at their start counts, as the C
// scan reads it; past the input's end every read gives 0.
void BuildOddInput(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "oddinput");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    Writer(main)
        .For("8", i, [&](Writer& loop) { loop.Input(V(x), "").Display("x=" + V(x)); })
        .For("8", i, [&](Writer& loop) { loop.Input(V(r), "").Display("r=" + V(r, "e3")); });
}

// Direct code that gives a real function's value to integers, as C converts it; several
// routines calling each other with arguments.
void BuildRealCalls(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "realcalls");
    VariableTable halfArguments;
    halfArguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a1"));
    CRoutine& half = *document.AddRoutine(TYPE_REAL, "half", std::move(halfArguments), J("半分"));
    Writer(half).Assign(V(half.FindVariableByName("retValue")->id) + "=" + V("a1") + "/2.0");
    VariableTable showArguments;
    showArguments.Add(std::make_unique<CVariable>("v", TYPE_REAL, "", "s1"));
    showArguments.Add(std::make_unique<CVariable>(J("回数"), TYPE_INT, "", "s2"));
    CRoutine& show = *document.AddRoutine(-1, "show", std::move(showArguments), J("表示"));
    const std::string k = AddVariable(show, "k", TYPE_INT);
    Writer(show).For(V("s2"), k, [](Writer& loop) { loop.Display("v=" + V("s1") + J("と") + V("s1", "f2")); });

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    Writer(main)
        .Assign(V(x) + "=7")
        .Plain(ORDER_DIRECT, "x = half(x)")
        .Plain(ORDER_DIRECT, " t[2]= half(x*5) ;")
        .Plain(ORDER_DIRECT, "r = half(x)")
        .Plain(ORDER_CALL, "show(r, 2)")
        .Plain(ORDER_CALL, "show(half(t[2]), x-2)")
        .Display(V(x) + " " + E(t, "2") + " " + V(r));
}

// Comments and captions of several lines, ended by CR LF, LF or CR: every line is a
// comment; the banner's comment too.
void BuildCommentLines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "commentlines");
    document.comment = "first\r\nsecond";
    Writer(main)
        .Plain(ORDER_COMMENT, "first line\r\nsecond line\nthird line ends " + J("ソ"))
        .Display("after the comment")
        .If({"&%bt&%"}, 1, [](Writer& yes, Writer& no) {
            yes.Last()->text = "yes\nx = 1";
            no.Last()->text = "no\r}\rx = 2";
            yes.Plain(ORDER_COMMENT, "\\u0041\r\n\\u").Display("yes");
            no.Display("no");
        });
}

const std::vector<SampleProgram>& JavaPrograms() {
    static const std::vector<SampleProgram> programs = {
        {"reach", BuildReach, "", "once\nk=1\nk=2\ni=0\nnot five\n"},
        {"endless", BuildEndless, "3\n4\n0\n",
         "数を入れてください\n値は6\n数を入れてください\n値は8\n数を入れてください\nbye\n"},
        {"conversions", BuildConversions, "1.5\n7\n-2.25\n 8 \n1200\n",
         "金額=5\n41 2 2 +3.0\nabs=3\nd=-2 x=FFFFFFFE\nf2=   +0.12\nf3=  +1.000\ne2=+0.00e+00 f=+0.000000\n"
         "e=-1.234568e+03 e1=-1.2e+03\n"
         "acos=+1.047198\nasin=+0.523599\natan=+0.785398\ncosh=+1.543081\nsinh=+1.175201\ntanh=+0.761594\n"
         "cos=+0.540302\nexp=+2.718282\nlog=+2.302585\npow=+1.414214\nsin=+0.841471\nsqrt=+1.414214\n"
         "tan=+1.557408\nfloor=-3.000000\nabs=+1.500000\nrandom ok\n"
         "実数 \"b[i]\" \\ ソ\n整数\nb=   +1.50 a=7\n実数 \"b[i]\" \\ ソ\n整数\nb=   -2.25 a=8\n"
         "金額を入れてください\n表示 \"引用\" \\ ソ 1200 円\n"},
        {"specialreals", BuildSpecialReals, "",
         "値は8.250000と+8.25e+00\n小   -0.00と    -0.0と0\n零-0.000000と-0.00e+00\n[-nan][    -nan][-nan][-nan][-nan]\n[inf][    +inf][+inf][+inf][+inf]\n"
         "[-inf][    -inf][-inf][-inf][-inf]\n"},
        {"javawords", BuildJavaWords, "4\n5\n6\n7\n6.25\n",
         "整数\n整数\n整数\nnew?\nMath?\nnew=7 this=2 Math=   +2.50 String=+5.000e+00 System=1 合・計=15 "
         "byte=6 final=3.000000\n"},
        {"oddinput", BuildOddInput, "3.7\n -12abc\n+5\nabc\n\n99999999999\n-0\n 7 8\n2.5 m\n.5\n1e3\n-7.\nx\n\n+1.25E-2\n",
         "\nx=3\n\nx=-12\n\nx=5\n\nx=0\n\nx=0\n\nx=1215752191\n\nx=0\n\nx=7\n"
         "\nr=+2.500e+00\n\nr=+5.000e-01\n\nr=+1.000e+03\n\nr=-7.000e+00\n\nr=+0.000e+00\n\nr=+0.000e+00\n"
         "\nr=+1.250e-02\n\nr=+0.000e+00\n"},
        {"realcalls", BuildRealCalls, "", "v=1.500000と   +1.50\nv=1.500000と   +1.50\nv=3.500000と   +3.50\n3 7 1.500000\n"},
        {"empty", BuildEmpty, "", ""},
        {"onlyend", BuildOnlyEnd, "", ""},
        {"deep", BuildDeep, "25\n",
         "x?\ndepth 25\na0\na1\na2\na3\na4\nb0\nb1\nb2\nx=-11 r= -13.375\n"
         "[26][-20.062500][-20][FFFFFFEC][-2.006250e+01][-2.0e+01][-20.062500][   -20.1][-20.06250]\n"
         "[-0.000123][-1.2346e-04][-0.000123][0]\n"},
        {"nesting", BuildNesting, "",
         "i=0\ni=2\ns=1\ns=3\ns=4\n0 0\n0 2\n1 0\n2 0\n2 2\n\nt=1\nt=2\nt=3\n"},
        {"commentlines", BuildCommentLines, "", "after the comment\nyes\n"},
        OddNamesProgram(),
        LibraryUsesProgram(),
        IndexesAndRelationsProgram(),
        ChangingCountsProgram(),
    };
    return programs;
}

enum class Form { ShiftJis, Utf8 };

struct JavaRun {
    SampleProgram program;
    Form form;
};

void PrintTo(const JavaRun& run, std::ostream* out) {
    *out << run.program.name << (run.form == Form::ShiftJis ? " in Shift_JIS" : " in UTF-8");
}

// The shared samples the generator writes (it refuses those with a goto: the golden files
// pin that) and the programs above, in both forms.
std::vector<JavaRun> JavaRuns() {
    std::vector<SampleProgram> programs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        CTamar2Doc document;
        sample.build(document);
        RecordingHost host;
        if (sample.runs && !CCodeGenJava(document, host).IsAborted()) {
            programs.push_back(sample);
        }
    }
    programs.insert(programs.end(), JavaPrograms().begin(), JavaPrograms().end());
    std::vector<JavaRun> runs;
    for (const SampleProgram& program : programs) {
        for (Form form : {Form::ShiftJis, Form::Utf8}) {
            runs.push_back({program, form});
        }
    }
    return runs;
}

// The program's Java source in the form, compiled with javac from a file named as the
// export names it (the title before its first ".", and the extension) and run with java
// on the input. Fails the test when the source is not written or does not compile.
void CompileAndRun(const SampleProgram& program, Form form, ChildProcess::Result& result) {
    CTamar2Doc document;
    program.build(document);
    RecordingHost host;
    CCodeGenJava generator(document, host);
    const TextForm textForm = form == Form::ShiftJis ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf;
    generator.SetTextForm(textForm);
    const std::optional<std::string> source = generator.WriteSource();
    ASSERT_TRUE(source.has_value()) << (host.messages.empty() ? "" : host.messages.front().text);
    const ToolchainRun run = Toolchains::CompileAndRun(
        Toolchain::Java,
        {*source, textForm, codegen::ProgramNameOf(document.GetTitle()) + generator.GetExtension(),
         cp932::ToUtf8(generator.ClassName())},
        program.input);
    ASSERT_TRUE(run.Compiled()) << run.diagnostics;
    result = run.run;
}

class EndToEndJava : public ::testing::TestWithParam<JavaRun> {};

TEST_P(EndToEndJava, ProgramPrintsWhatTheCRunPrints) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Java})) {
        GTEST_SKIP() << *missing;
    }
    const JavaRun& run = GetParam();
    ChildProcess::Result result;
    ASSERT_NO_FATAL_FAILURE(CompileAndRun(run.program, run.form, result));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(SameValues(run.program.expectedOutput, result.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, EndToEndJava, ::testing::ValuesIn(JavaRuns()), [](const auto& info) {
    return info.param.program.name + (info.param.form == Form::ShiftJis ? "_sjis" : "_utf8");
});

// The expected outputs of our own programs are what the C run prints.
class JavaProgramInC : public ::testing::TestWithParam<SampleProgram> {};

TEST_P(JavaProgramInC, CRunPrintsTheExpectedOutput) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    CTamar2Doc document;
    GetParam().build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    const ToolchainRun result = Toolchains::CompileAndRun(Toolchain::Gcc, {*generator.WriteSource()}, GetParam().input);
    ASSERT_TRUE(result.Compiled()) << result.diagnostics;
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_TRUE(SameValues(GetParam().expectedOutput, result.run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, JavaProgramInC, ::testing::ValuesIn(JavaPrograms()),
                         [](const auto& info) { return info.param.name; });

// Random programs without gotos (Java has none) must print what their C program prints;
// RandomProgramCount and RandomProgramForm say how many and in which form.
Form RandomJavaForm() {
    return RandomProgramForm() == TextForm::ShiftJisCrLf ? Form::ShiftJis : Form::Utf8;
}

class RandomJava : public ::testing::TestWithParam<SampleProgram> {};

TEST_P(RandomJava, ProgramPrintsWhatTheCRunPrints) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Java, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    const std::optional<std::string> reference = CReferenceOutput(GetParam());
    if (!reference) {
        GTEST_SKIP() << "no C reference: the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "the C run prints values past 32-bit integers";
    }
    ChildProcess::Result result;
    ASSERT_NO_FATAL_FAILURE(CompileAndRun(GetParam(), RandomJavaForm(), result));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(SameValues(*reference, result.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomJava, ::testing::ValuesIn(RandomSamples(1, RandomProgramCount(), {.gotos = false})),
                         [](const auto& info) { return info.param.name; });

}  // namespace
