// Programs written as COBOL, compiled with cobc and run: the sample programs and programs of
// COBOL's own pitfalls (numbers shown as C shows them, in hexadecimal too, "-" inside words, subscripts from 1,
// C's integer division, reserved names, empty branches and loop bodies, leaving and repeating loops, gotos,
// input at the end of the input, long and Japanese texts). Each is written in both text
// forms, compiled without a warning, fed its input, and must print what the C run prints.

#include <gtest/gtest.h>


#include "codegen/CCodeGenCobol.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "codegen/Toolchains.h"
#include "model/COrderJump.h"
#include "model/CVariableArray.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

void BuildNumbers(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolnumbers");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string s = AddVariable(main, "s", TYPE_INT);
    const std::string sum = AddVariable(main, "sum", TYPE_INT);  // a COBOL word
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string value = AddVariable(main, J("数値"), TYPE_REAL);
    const std::string sorted = AddVariable(main, J("表ソート"), TYPE_INT);  // second bytes "\\" and "["
    const std::string a = AddArray(main, "a", TYPE_INT, 4);
    const std::string b = AddArray(main, "b", TYPE_REAL, 3);
    Writer(main)
        .Plain(ORDER_COMMENT, J("とても長いコメントは六十四バイトごとに切られますが、日本語の文字は決して二つに分かれません。") + "\n" +
                                  J("二行目"))
        .Assign(V(i) + "=3")
        .Assign(V(n) + "=" + V(i) + "-7")
        .Display("n=" + V(n))
        .Assign(V(s) + "=-" + V(n) + "*2")
        .Display("s=" + V(s))
        .Assign(V(sum) + "=0")
        .For("4", i,
             [&](Writer& loop) {
                 loop.Assign(E(a, V(i)) + "=" + V(i) + "*" + V(i) + "-1").Assign(V(sum) + "=" + V(sum) + "+" + E(a, V(i)));
             })
        .Display("sum=" + V(sum))
        .Display("a[3]=" + E(a, "3"))
        .Display("a[i-1]=" + E(a, V(i) + "-1"))
        .Assign(V(r) + "=-2.75")
        .Display("r=" + V(r))
        .Display("d:" + V(r, "d"))
        .Display("f:" + V(r, "f"))
        .Display("f1:" + V(r, "f1"))
        .Display("f0:" + V(r, "f0"))
        .Display("e:" + V(r, "e"))
        .Assign(V(value) + "=255.75")
        .Display("x:" + V(value, "x") + " " + V(r, "x") + " " + V(n, "x"))
        .Assign(V(value) + "=" + V(r) + "*2+0.5")
        .Display(J("数値は") + V(value) + J("です"))
        .Assign(V(n) + "=" + V(r))
        .Display("n=" + V(n))
        .Assign(V(n) + "=7/2")
        .Display("n=" + V(n))
        .Assign(V(r) + "=1/4+" + V(n) + "/2.0")
        .Display("q=" + V(r))
        .Assign(V(n) + "=(0-7)/2")
        .Display("n=" + V(n) + " a[i/2]=" + E(a, V(i) + "/2"))
        .Assign(E(b, "1") + "=1.5")
        .Assign(E(b, "2") + "=" + E(b, "1") + "*3")
        .Display("b=" + E(b, "2") + " " + E(b, "0"))
        .Display("")
        .Display(std::string(200, 'x') + J("あいうえおかきくけこさしすせそ") + std::string(150, 'y') + "end")
        .Assign(V(s) + "=0-123456789")
        .Display("neg=" + V(s) + " " + V(n) + V(r))
        .Assign(V(r) + "=12345678.5")
        .Display("big=" + V(r))
        .Assign(V(sorted) + "=" + V(i) + "*100")
        .Display(J("表ソート=") + V(sorted))
        // printf pads to its width (a sign after a word would join it) and rounds halves to even.
        .Assign(V(r) + "=0.125")
        .Display(J("半") + V(r, "f2") + J("と") + V(r, "f0"))
        .Assign(V(r) + "=2.5")
        .Display(J("半") + V(r, "f0"));
}

void BuildLoops(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolloops");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string t = AddVariable(main, "t", TYPE_INT);
    const std::string count = AddVariable(main, "count", TYPE_INT);
    COrderJump* leave = nullptr;
    Writer body(main);
    body.Assign(V(count) + "=" + V(count) + "+1");
    COrder* first = body.Last();  // a goto target right at the start
    body.Display("count=" + V(count))
        .If({R(V(count), LT, "2")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, first); })
        .For("3", i,
             [&](Writer& outer) {
                 outer.For("3", j, [&](Writer& inner) {
                     inner.If({R(V(j), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                         .If({R(V(i), EQ, "2")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                         .Display("i=" + V(i) + " j=" + V(j));
                 });
             })
        .For("2", "", [](Writer&) {})
        .Assign(V(k) + "=0")
        .Loop(ORDER_REPEAT, {R(V(k), GE, "4")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), EQ, "2")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                      .Display("k=" + V(k));
              })
        .Assign(V(i) + "=0")
        .Loop(ORDER_WHILE, {R(V(i), LT, "5"), R(V(i), NE, "3")}, 1,
              [&](Writer& loop) { loop.Display("w=" + V(i)).Assign(V(i) + "=" + V(i) + "+1"); })
        .Loop(ORDER_WHILE, {"&%bf&%"}, 1, [](Writer& loop) { loop.Display("never"); })
        .If({R(V(k), GT, "-1"), R(V(i), LT, V(k))}, 1,
            [&](Writer& yes, Writer& no) {
                yes.If({R(V(i), NE, "3")}, 1, [](Writer&, Writer& innerNo) { innerNo.Display("not three"); });
                no.Display("wrong");
            })
        .Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& loop) {
            loop.Assign(V(t) + "=" + V(t) + "+1")
                .If({R(V(t), GE, "3")}, 1,
                    [&](Writer& yes, Writer&) {
                        yes.Jump(JUMP_GOTO);
                        leave = static_cast<COrderJump*>(yes.Last());
                    })
                .Display("t=" + V(t));
        });
    body.Display("skipped").Display("out t=" + V(t));
    leave->target = body.Last();  // out of the loop
}

void BuildInput(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolinput");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    Writer(main)
        .Input(V(x), "x?")
        .Input(V(r), J("実数は？"))
        .Assign(V(i) + "=2")
        .Input(E(a, V(i)), "a[i] \"a\"")
        .Input(V(x), "")
        .Input(V(r), "r?")
        .Display("x=" + V(x) + " r=" + V(r) + " a=" + E(a, V(i)) + " x+a=")
        .Assign(V(x) + "=" + V(x) + "+" + E(a, V(i)))
        .Display(V(x))
        .Input(V(r), "r?")
        .Input(V(x), "x?")
        .Display("r=" + V(r) + " x=" + V(x));
}

// Gotos into a counted loop's body, into a branch inside a while loop (backward) and into a
// repeat loop's body, with continue and break: the routine is written flat, every block as
// tests and GO TO between paragraphs. Checked against the C run.
void BuildGotoInto(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolgotointo");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string m = AddVariable(main, "m", TYPE_INT);
    const std::string p = AddVariable(main, "p", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string w = AddVariable(main, "w", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    std::vector<COrderJump*> toLoop, toBranch, toRepeat, toStart;
    COrder* inLoop = nullptr;
    COrder* inBranch = nullptr;
    COrder* inRepeat = nullptr;
    const auto jumpIf = [](std::vector<COrderJump*>& jumps, const std::string& relation) {
        return [&jumps, relation](Writer& w) {
            w.If({relation}, 1, [&jumps](Writer& yes, Writer&) {
                yes.Jump(JUMP_GOTO);
                jumps.push_back(static_cast<COrderJump*>(yes.Last()));
            });
        };
    };
    Writer body(main);
    body.Assign(V(n) + "=" + V(n) + "+1");
    COrder* start = body.Last();
    body.Display("n=" + V(n));
    jumpIf(toLoop, R(V(n), EQ, "1"))(body);
    body.For("3", i,
             [&](Writer& loop) {
                 loop.Display("i=" + V(i)).Display("a" + V(i));
                 inLoop = loop.Last();
                 loop.If({R(V(i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); }).Display("b" + V(i));
             })
        .Assign(V(w) + "=0")
        .Loop(ORDER_WHILE, {R(V(w), LT, "3")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(w) + "=" + V(w) + "+1").If({R(V(w), EQ, "2")}, 1, [&](Writer& yes, Writer& no) {
                      yes.Display("two" + V(w));
                      inBranch = yes.Last();
                      no.Display("other" + V(w));
                  });
              })
        .Assign(V(m) + "=" + V(m) + "+1");
    jumpIf(toBranch, R(V(m), EQ, "1"))(body);
    jumpIf(toStart, R(V(n), LT, "2"))(body);
    body.Assign(V(k) + "=0").Loop(ORDER_REPEAT, {R(V(k), GE, "3")}, 1, [&](Writer& loop) {
        loop.Assign(V(k) + "=" + V(k) + "+1").Display("k=" + V(k));
        inRepeat = loop.Last();
        loop.If({R(V(k), GE, "5")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); });
    });
    body.Assign(V(p) + "=" + V(p) + "+1").If({R(V(p), EQ, "1")}, 1, [&](Writer& yes, Writer&) {
        yes.Assign(V(k) + "=5").Jump(JUMP_GOTO);
        toRepeat.push_back(static_cast<COrderJump*>(yes.Last()));
    });
    body.Display("end n=" + V(n) + " m=" + V(m) + " k=" + V(k));
    for (auto [jumps, target] : {std::pair{&toLoop, inLoop}, {&toBranch, inBranch}, {&toRepeat, inRepeat}, {&toStart, start}}) {
        for (COrderJump* jump : *jumps) {
            jump->target = target;
        }
    }
}

// Routines as programs of their own, called by COBOL text in call nodes: a value argument
// changed by the routine (the caller's stays), a return from the middle of a routine, a
// function calling itself, an array the routine fills for its caller, a real function.
void BuildRoutines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolroutines");
    VariableTable showArguments;
    showArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "h1"));
    CRoutine& show = *document.AddRoutine(-1, "hyouji", std::move(showArguments), J("表示"));
    Writer(show)
        .Display(J("値は") + V("h1"))
        .Assign(V("h1") + "=" + V("h1") + "+100")
        .If({R(V("h1"), GT, "150")}, 1, [](Writer& yes, Writer&) { yes.End(); })
        .Display("after " + V("h1"));

    VariableTable factorialArguments;
    factorialArguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "k1"));
    CRoutine& factorial = *document.AddRoutine(TYPE_INT, "kaijo", std::move(factorialArguments), J("階乗"));
    const std::string result = factorial.FindVariableByName("retValue")->id;
    const std::string m = AddVariable(factorial, "m", TYPE_INT);
    const std::string r = AddVariable(factorial, "r", TYPE_INT);
    Writer(factorial).If({R(V("k1"), LE, "1")}, 1, [&](Writer& yes, Writer& no) {
        yes.Assign(V(result) + "=1");
        no.Assign(V(m) + "=" + V("k1") + "-1")
            .Plain(ORDER_CALL, "CALL \"kaijo\" USING m r")
            .Assign(V(result) + "=" + V("k1") + "*" + V(r));
    });

    VariableTable fillArguments;
    fillArguments.Add(std::make_unique<CVariableArray>("hairetsu", TYPE_INT + TYPE_ARRAY_OFFSET, "", 3, "f1"));
    CRoutine& fill = *document.AddRoutine(-1, "fill", std::move(fillArguments), J("埋める"));
    const std::string i = AddVariable(fill, "i", TYPE_INT);
    Writer(fill).For("3", i, [&](Writer& loop) { loop.Assign(E("f1", V(i)) + "=" + V(i) + "*2"); });

    VariableTable halfArguments;
    halfArguments.Add(std::make_unique<CVariable>("x", TYPE_INT, "", "g1"));
    CRoutine& half = *document.AddRoutine(TYPE_REAL, "half", std::move(halfArguments), J("半分"));
    Writer(half).Assign(V(half.FindVariableByName("retValue")->id) + "=" + V("g1") + "/2.0");

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string real = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    Writer(main)
        .Assign(V(x) + "=4")
        .Plain(ORDER_CALL, "CALL \"hyouji\" USING x")
        .Display("x=" + V(x))
        .Assign(V(x) + "=60")
        .Plain(ORDER_CALL, "CALL \"hyouji\" USING x")
        .Assign(V(x) + "=5")
        .Plain(ORDER_DIRECT, "CALL \"kaijo\" USING x y")
        .Plain(ORDER_CALL, "CALL \"fill\" USING t(1)")
        .Plain(ORDER_DIRECT, "CALL \"half\" USING x r")
        .Display("y=" + V(y) + " t=" + E(t, "0") + " " + E(t, "1") + " " + E(t, "2") + " r=" + V(real));
}

// Twenty nested branches with work in both sides, names COBOL reserves or spells with
// Japanese, a loop count given by an expression with every operator, every display form of
// negative numbers. Checked against the C run.
void BuildNesting(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolnesting");
    const std::string display = AddVariable(main, "display", TYPE_INT);
    const std::string end = AddVariable(main, "end", TYPE_INT);
    const std::string function = AddVariable(main, "function", TYPE_REAL);
    const std::string japanese = AddVariable(main, J("合計値ー"), TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    std::function<void(Writer&, int)> nest = [&](Writer& w, int depth) {
        if (depth == 20) {
            w.Display("deep " + V(display));
            return;
        }
        w.Assign(V(display) + "=" + V(display) + "+1")
            .If({R(V(end), GT, std::to_string(depth % 3))}, 1, [&](Writer& yes, Writer& no) {
                nest(yes, depth + 1);
                no.Assign(V(japanese) + "=" + V(japanese) + "-" + std::to_string(depth));
            });
    };
    Writer body(main);
    body.Assign(V(end) + "=2");
    nest(body, 0);
    body.Assign(V(end) + "=1");
    nest(body, 0);
    body.Display(J("合計値ー=") + V(japanese) + " display=" + V(display))
        .For("(" + V(end) + "+5)*3/2-(" + V(display) + "-" + V(display) + ")", i,
             [&](Writer& loop) { loop.Assign(V(japanese) + "=" + V(japanese) + "+" + V(i)); })
        .Display(J("合計値ー=") + V(japanese))
        .Assign(V(function) + "=-" + V(japanese) + "/8.0-0.0625")
        .Display(V(function) + J("と") + V(function, "d") + J("と") + V(function, "x") + J("と") + V(function, "e") +
                 J("と") + V(function, "f") + J("と") + V(function, "f0") + J("と") + V(function, "f4") + J("と") +
                 V(function, "e3"))
        .Assign(V(display) + "=0-" + V(japanese))
        .Display(V(display, "x") + J("と") + V(display, "d") + J("と") + V(display));
}

// Names C tells apart by case alone, which are one name to COBOL: scalars, reserved words,
// arrays, a loop's counter, an input target, and Japanese names whose second bytes differ only
// by case ("ア" is 83 41, "ヂ" 83 61), which cobc takes for one in a Shift_JIS source.
void BuildCaseNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolcase");
    const std::string lower = AddVariable(main, "a", TYPE_INT);
    const std::string upper = AddVariable(main, "A", TYPE_INT);
    const std::string sum = AddVariable(main, "sum", TYPE_INT);
    const std::string sumUpper = AddVariable(main, "Sum", TYPE_INT);
    const std::string sumAll = AddVariable(main, "SUM", TYPE_REAL);
    const std::string list = AddArray(main, "b", TYPE_INT, 3);
    const std::string listUpper = AddArray(main, "B", TYPE_REAL, 3);
    const std::string katakanaA = AddVariable(main, J("ア"), TYPE_INT);
    const std::string katakanaDi = AddVariable(main, J("ヂ"), TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string upperI = AddVariable(main, "I", TYPE_INT);
    Writer(main)
        .Assign(V(lower) + "=1")
        .Assign(V(upper) + "=2")
        .Assign(V(sum) + "=3")
        .Assign(V(sumUpper) + "=4")
        .Assign(V(sumAll) + "=5.5")
        .Assign(V(katakanaA) + "=6")
        .Assign(V(katakanaDi) + "=7")
        .For("3", upperI,
             [&](Writer& loop) { loop.Assign(E(list, V(upperI)) + "=" + V(upperI)).Assign(E(listUpper, V(upperI)) + "=" + V(upperI) + "*0.5"); })
        .Input(V(i), "i?")
        .Display(V(lower) + " " + V(upper) + " " + V(sum) + " " + V(sumUpper) + " " + V(sumAll) + " " + V(katakanaA) + " " +
                 V(katakanaDi) + " " + E(list, "2") + " " + E(listUpper, "2") + " " + V(i) + " " + V(upperI));
}

// Numbers written as C reads them but COBOL does not: a point at either end, exponents,
// octal and hexadecimal integers; in assignments and in conditions.
void BuildLiterals(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolliterals");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer body(main);
    for (const char* value : {"2.", ".5", "1.5E-3*1000", "1e3/3", "2.E1", "1.5e+2-.25", "7/2.", "-1E-1", "1e-20*1e21", "2.5e20/1e20"}) {
        body.Assign(V(r) + "=" + value).Display(std::string(value) + " " + V(r));
    }
    for (const char* value : {"1e3/3", "1E1*3", "010+0x1F", "0X1f/2", "00", "0"}) {
        body.Assign(V(x) + "=" + value).Display(std::string(value) + " " + V(x));
    }
    body.Assign(V(r) + "=999.5")
        .If({R(V(r), LT, "1e3")}, 1, [](Writer& yes, Writer& no) {
            yes.Display("below 1e3");
            no.Display("not below 1e3");
        })
        .If({R(V(x), EQ, "0x0")}, 1, [](Writer& yes, Writer&) { yes.Display("zero"); })
        .If({R(V(r), GT, ".5")}, 1, [](Writer& yes, Writer&) { yes.Display("above .5"); });
}

// Counted loops whose count is a real: C's "i < count" runs a pass for 2.5 at i = 2 too.
// Counts of a real variable, a real expression, a real literal, a whole real and a
// negative one; flat when a goto goes into a block.
void AddRealCounts(Writer& body, const std::string& r, const std::string& i, const std::string& passes) {
    for (const std::string& count : {V(r), V(r) + "*2", std::string("2.5"), V(r) + "+0.75", V(r) + "-3", std::string("7/2")}) {
        body.Assign(V(passes) + "=0")
            .For(count, i, [&](Writer& loop) { loop.Assign(V(passes) + "=" + V(passes) + "+1"); })
            .Display("passes=" + V(passes) + " i=" + V(i));
    }
}

void BuildRealCounts(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolrealcounts");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string passes = AddVariable(main, "passes", TYPE_INT);
    Writer body(main);
    body.Assign(V(r) + "=1.25");
    AddRealCounts(body, r, i, passes);
}

void BuildRealCountsFlat(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolrealcountsflat");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string passes = AddVariable(main, "passes", TYPE_INT);
    COrderJump* into = nullptr;
    Writer body(main);
    body.Assign(V(r) + "=1.25").If({R(V(r), GT, "5")}, 1, [&](Writer& yes, Writer&) {
        yes.Jump(JUMP_GOTO);
        into = static_cast<COrderJump*>(yes.Last());
    });
    AddRealCounts(body, r, i, passes);
    body.If({R(V(r), LT, "0")}, 1, [&](Writer& yes, Writer&) {
        yes.Display("never");
        into->target = yes.Last();  // a goto into a branch: the routine is written flat
    });
}

// A goto back to the join of a branch, in a routine written flat (another goto goes into
// a block): the join is a place of its own to go to.
void BuildGotoJoin(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolgotojoin");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    COrderJump* into = nullptr;
    Writer body(main);
    body.If({R(V(n), GT, "5")}, 1, [&](Writer& yes, Writer&) {
        yes.Jump(JUMP_GOTO);
        into = static_cast<COrderJump*>(yes.Last());
    });
    body.If({R(V(n), GT, "100")}, 1, [](Writer& yes, Writer&) { yes.Display("never"); });
    COrder* join = body.Last();
    body.Assign(V(n) + "=" + V(n) + "+1")
        .Display("n=" + V(n))
        .If({R(V(n), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, join); })
        .If({R(V(n), LT, "0")}, 1, [&](Writer& yes, Writer&) {
            yes.Display("never");
            into->target = yes.Last();
        });
}

// One display of many items, each with a value of its own: integers, reals in a width,
// elements, more of them than the results of functions one statement may hold at once.
void BuildLongDisplay(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobollongdisplay");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 40);
    const std::string u = AddArray(main, "u", TYPE_REAL, 40);
    Writer body(main);
    body.For("40", i, [&](Writer& loop) {
        loop.Assign(E(t, V(i)) + "=" + V(i) + "*3").Assign(E(u, V(i)) + "=" + V(i) + "+0.25");
    });
    std::string shown;
    for (int k = 0; k < 40; ++k) {
        shown += (k % 3 == 0 ? E(u, std::to_string(k), "f2") : E(t, std::to_string(k))) + " v ";
    }
    body.Display(shown);
}

// Lines read as C's readInteger and readDouble read them: a number at the start of the line
// (after blanks) and nothing after it, 0 for a line without one and at the end of the input,
// a line of 255 bytes or more in parts of 255.
const std::vector<std::pair<bool, std::string>>& ReadLines() {
    static const std::vector<std::pair<bool, std::string>> lines = {
        {false, "1e3"},    {false, "12 34"}, {false, "  12"},   {false, ""},         {false, "12abc"},
        {false, "-5"},     {false, "+5"},    {false, "- 5"},    {false, "abc"},      {false, "\t7"},
        {false, "0x1A"},   {false, "1.5"},   {false, "8\r"},   {false, "-0"},       {false, std::string(300, '9')},
        {false, ""},       {true, "1e3"},    {true, "12 34"},   {true, ".5"},        {true, "5."},
        {true, "1e"},      {true, "1.5e-3"}, {true, "-.5E1"},   {true, "0x1A"},      {true, "0x1p-2"},
        {true, "0X.8"},    {true, "abc"},    {true, "+.e1"},    {true, "1e-400"},    {true, "   3.25xyz"},
        {true, ""},        {true, "\f-2.5"}, {true, "12345.678901234"}, {true, "0.000000015"},
        {true, std::string(254, ' ') + "7"}, {true, ""}, {false, ""}, {true, ""},
    };
    return lines;
}

std::string ReadLinesInput() {
    std::string input;
    // The last two reads meet the end of the input.
    for (std::size_t k = 0; k + 2 < ReadLines().size(); ++k) {
        input += ReadLines()[k].second + "\n";
    }
    return input;
}

void BuildReadLines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "cobolreadlines");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_REAL, 2);
    Writer body(main);
    int line = 0;
    for (const auto& [real, text] : ReadLines()) {
        const std::string target = real ? (line % 2 == 0 ? V(r) : E(a, "1")) : V(x);
        body.Input(target, "").Display(std::to_string(++line) + ":" + target);
    }
}

struct Program {
    std::string name;
    std::function<void(CTamar2Doc&)> build;
    std::string input;
    std::string expectedOutput;  // what the C run prints; empty: the C run is made
};

std::vector<Program> Programs() {
    std::vector<Program> programs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        // "routines" calls its routines in direct-code texts that are C; a program that uses
        // a library function is refused (its golden file pins the message).
        CTamar2Doc document;
        sample.build(document);
        RecordingHost host;
        if (sample.runs && sample.name != "routines" && !CCodeGenCobol(document, host).IsAborted()) {
            programs.push_back({sample.name, sample.build, sample.input, sample.expectedOutput});
        }
    }
    programs.push_back({"cobolnumbers", BuildNumbers, "",
                        "n=-4\ns=8\nsum=10\na[3]=8\na[i-1]=3\nr=-2.750000\nd:-2\nf:-2.750000\nf1:    -2.8\n"
                        "f0:      -3\ne:-2.750000e+00\nx:FF FFFFFFFE -4\n数値は-5.000000です\nn=-2\nn=3\nq=1.500000\nn=-3 a[i/2]=0\nb=4.500000 0.000000\n\n" +
                            std::string(200, 'x') + "あいうえおかきくけこさしすせそ" + std::string(150, 'y') +
                            "end\nneg=-123456789 -31.500000\nbig=12345678.500000\n表ソート=300\n半   +0.12と      +0\n半      +2\n"});
    programs.push_back({"cobolloops", BuildLoops, "",
                        "count=1\ncount=2\ni=0 j=0\ni=0 j=2\ni=1 j=0\ni=1 j=2\nk=1\nk=3\nk=4\nw=0\nw=1\nw=2\n"
                        "not three\nt=1\nt=2\nout t=3\n"});
    programs.push_back({"cobolgotointo", BuildGotoInto, "", ""});
    programs.push_back({"cobolnesting", BuildNesting, "", ""});
    // Only the start and the end: it must still compile and end.
    programs.push_back({"cobolempty", [](CTamar2Doc& document) { NewMain(document, "cobolempty"); }, "", "\n"});
    programs.push_back({"cobolroutines", BuildRoutines, "",
                        "値は4\nafter 104\nx=4\n値は60\ny=120 t=0 2 4 r=2.500000\n"});
    programs.push_back({"cobolcase", BuildCaseNames, "9\n", ""});
    programs.push_back({"cobolliterals", BuildLiterals, "", ""});
    programs.push_back({"cobolreadlines", BuildReadLines, ReadLinesInput(), ""});
    programs.push_back({"cobollongdisplay", BuildLongDisplay, "", ""});
    programs.push_back({"cobolgotojoin", BuildGotoJoin, "", "n=1\nn=2\nn=3\n"});
    programs.push_back({ChangingCountsProgram().name, ChangingCountsProgram().build, "", ChangingCountsProgram().expectedOutput});
    programs.push_back({"cobolrealcounts", BuildRealCounts, "", ""});
    programs.push_back({"cobolrealcountsflat", BuildRealCountsFlat, "", ""});
    programs.push_back({"cobolinput", BuildInput, "42\n3.5\n7\n-15\n-0.125\n",
                        "x?\n実数は？\na[i] \"a\"\n\nr?\nx=-15 r=-0.125000 a=7 x+a=\n-8\nr?\nx?\nr=0.000000 x=0\n"});
    return programs;
}

struct Run {
    Program program;
    TextForm form;
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.program.name << (run.form == TextForm::Utf8Lf ? " (UTF-8)" : " (Shift_JIS)");
}

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const Program& program : Programs()) {
        for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
            runs.push_back({program, form});
        }
    }
    return runs;
}

// The program written in the text form, compiled with cobc without a warning and run on
// the input; what it printed, in UTF-8.
ToolchainRun CompileAndRun(const std::function<void(CTamar2Doc&)>& build, TextForm form, const std::string& input) {
    CTamar2Doc document;
    build(document);
    RecordingHost host;
    CCodeGenCobol generator(document, host);
    generator.SetTextForm(form);
    const ToolchainRun result = Toolchains::CompileAndRun(Toolchain::Cobc, {*generator.WriteSource(), form}, input);
    EXPECT_EQ(result.compileStatus, 0) << result.diagnostics;
    EXPECT_EQ(result.diagnostics, "");
    return result;
}

class EndToEndCobol : public ::testing::TestWithParam<Run> {};

TEST_P(EndToEndCobol, ProgramPrintsWhatTheCRunPrints) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Cobc})) {
        GTEST_SKIP() << *missing;
    }
    const Program& program = GetParam().program;
    std::optional<std::string> expected = program.expectedOutput;
    if (expected->empty()) {
        expected = CReferenceOutput({program.name, program.build, program.input, ""});
        ASSERT_TRUE(expected) << "the C program does not build";
    }
    const ToolchainRun result = CompileAndRun(program.build, GetParam().form, program.input);
    ASSERT_TRUE(result.Compiled());
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_TRUE(SameValues(*expected, result.run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, EndToEndCobol, ::testing::ValuesIn(Runs()), [](const auto& info) {
    return info.param.program.name + (info.param.form == TextForm::Utf8Lf ? "_utf8" : "_sjis");
});

// Random programs without library functions (COBOL has none), against what their C program
// prints under gcc (RandomProgramCount of them); the first few also run in the Shift_JIS
// form.
constexpr int kShiftJisRandomPrograms = 5;

std::vector<Run> RandomRuns() {
    std::vector<Run> runs;
    int index = 0;
    for (const SampleProgram& sample : RandomSamples(1, RandomProgramCount(), {.functions = false})) {
        const Program program{sample.name, sample.build, sample.input, ""};
        runs.push_back({program, TextForm::Utf8Lf});
        if (index++ < kShiftJisRandomPrograms) {
            runs.push_back({program, TextForm::ShiftJisCrLf});
        }
    }
    return runs;
}

class RandomCobol : public ::testing::TestWithParam<Run> {};

TEST_P(RandomCobol, PrintsWhatTheCProgramPrints) {
    const Program& program = GetParam().program;
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Cobc, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    const std::optional<std::string> reference = CReferenceOutput({program.name, program.build, program.input, ""});
    if (!reference) {
        GTEST_SKIP() << "the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "the C program prints numbers past what COBOL's items hold";
    }
    const ToolchainRun result = CompileAndRun(program.build, GetParam().form, program.input);
    ASSERT_TRUE(result.Compiled());
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_TRUE(SameValues(*reference, result.run.out));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCobol, ::testing::ValuesIn(RandomRuns()), [](const auto& info) {
    return info.param.program.name + (info.param.form == TextForm::Utf8Lf ? "_utf8" : "_sjis");
});

}  // namespace
