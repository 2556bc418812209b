// BASIC sources run with bwbasic: the shared sample programs and programs of our own for what
// is tricky in BASIC (names the interpreter cannot read, every library function, integer
// division, format characters and Japanese text in displays, long lines, jumps out of
// loops). Each program is written in the form a learner on Linux uses (UTF-8 with LF) and in
// the classic form (Shift_JIS with CR LF, its output read back from CP932), fed its input,
// and must print what the C program prints, value for value. A missing interpreter skips
// the runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "codegen/CCodeGenBasic.h"
#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// ---------------------------------------------------------------------------------------
// Programs of our own; what they must print is what their C program prints.

// Names the interpreter cannot read (Japanese, keywords), and display texts with format
// characters, brackets and Japanese whose second bytes are "\", "[" or "^".
void BuildNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "names");
    const std::string count = AddVariable(main, J("個数"), TYPE_INT);
    const std::string total = AddVariable(main, J("合計"), TYPE_REAL);
    const std::string name = AddVariable(main, "name", TYPE_INT);
    const std::string step = AddVariable(main, "STEP", TYPE_INT);
    const std::string fnx = AddVariable(main, "fnx", TYPE_INT);
    const std::string table = AddArray(main, J("表"), TYPE_INT, 4);
    Writer(main)
        .Assign(V(count) + "=3")
        .Assign(V(total) + "=1.5")
        .Assign(V(name) + "=10")
        .Assign(V(step) + "=2")
        .Assign(V(fnx) + "=" + V(name) + "+" + V(step))
        .For("4", "",
             [&](Writer& loop) {
                 const std::string index = "&%v" + main.FindVariableByName("loop00")->id + "|&%";
                 loop.Assign(E(table, index) + "=" + index + "*" + V(count));
             })
        .Display(J("ソース表示: 個数=") + V(count) + J(" 合計=") + V(total))
        .Display("#1 & co! *$+^_ " + V(name) + " " + V(step) + " " + V(fnx))
        .Display(J("表[2]ー=") + E(table, "2") + J(" 表[3]=") + E(table, "3"))
        .Display(J("ソース[ー]、表示\\"))
        .If({R(V(count), EQ, "3"), R(V(total), LT, "2")}, 1,
            [&](Writer& yes, Writer&) { yes.Display(J("条件は満たされました")); });
}

// Every function of the catalogue, each shown with enough digits to compare.
void BuildLibrary(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "library");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string m = AddVariable(main, "m", TYPE_INT);
    Writer writer(main);
    for (const char* function : {"abs", "acos", "asin", "atan", "cosh", "sinh", "tanh", "cos", "exp", "log", "sin",
                                 "sqrt", "tan", "floor"}) {
        const std::string argument = std::string(function) == "abs" || std::string(function) == "floor" ? "(-2.25)"
                                     : std::string(function) == "log" || std::string(function) == "sqrt" ? "(2.0)"
                                                                                                     : "(0.5)";
        writer.Assign(V(r) + "=" + F(function) + argument).Display(std::string(function) + "=" + V(r, "f6"));
    }
    writer.Assign(V(r) + "=" + F("acos") + "(-1.0)+" + F("asin") + "(1.0)")
        .Display("ends=" + V(r, "f6"))
        .Assign(V(r) + "=" + F("pow") + "(1.5,3.0)")
        .Display("pow=" + V(r, "f6"))
        .Assign(V(m) + "=" + F("mod") + "(-17,5)")
        .Display("mod=" + V(m))
        .Assign(V(m) + "=" + F("floor") + "(-2.5)")
        .Display("floor=" + V(m))
        .Assign(V(r) + "=" + F("random") + "*0")
        .Display("random=" + V(r));
}

// Integers keep the whole part of what they receive, and so does a division of two integers
// inside a longer expression; input into integers, reals and array
// elements; counted loops left with break and goto and re-entered; continue in a counted
// loop; nested loops; counted loops of no pass.
void BuildIntegers(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "integers");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string a = AddArray(main, "a", TYPE_REAL, 3);
    Writer body(main);
    body.Assign(V(x) + "=7/2")
        .Assign(V(y) + "=-7/2")
        .Assign(V(r) + "=2.75")
        .Assign(V(n) + "=" + V(r) + "*3")
        .Display("x=" + V(x) + " y=" + V(y) + " n=" + V(n))
        .Input(V(x), J("整数"))
        .Input(V(r), J("実数"))
        .Assign(V(i) + "=2")
        .Input(E(a, V(i)), J("配列の要素"))
        .Display("x=" + V(x) + " r=" + V(r, "f4") + " a=" + E(a, V(i), "f3"))
        .Assign(V(y) + "=" + V(x) + " - " + V(x) + " / 10 * 10")
        .Assign(V(r) + "=(" + V(x) + "+" + V(i) + ") / 2 + " + E(a, V(i)) + "/2")
        .Display("y=" + V(y) + " r=" + V(r))
        .For("3", i,
             [&](Writer& outer) {
                 outer.For("4", j, [&](Writer& inner) {
                     inner.If({R(V(j), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                         .If({R(V(j), EQ, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                         .Display(V(i) + " " + V(j));
                 });
             })
        .Assign(V(n) + "=0")
        .For(V(n), "", [&](Writer& never) { never.Display("never"); })
        .For("0-1", "", [&](Writer& never) { never.Display("never"); })
        .Plain(ORDER_COMMENT, J("ここへ戻ります"));
    COrder* again = body.Last();
    COrderJump* leave = nullptr;
    body.For("5", i, [&](Writer& loop) {
        loop.Assign(V(n) + "=" + V(n) + "+1").If({R(V(i), EQ, "2")}, 1, [&](Writer& yes, Writer&) {
            yes.Jump(JUMP_GOTO);
            leave = static_cast<COrderJump*>(yes.Last());
        });
    });
    // Three times round: the goto leaves the loop in its third pass each time.
    body.Display("n=" + V(n));
    leave->target = body.Last();
    body.If({R(V(n), LT, "9")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); })
        .Display("x=" + V(x) + " done");
}

// Lines longer than the interpreter reads: a long comment, and a display in Japanese whose
// line is too long in UTF-8 (three bytes a character) though what it prints fits the
// interpreter's widest output line.
void BuildLongLines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "longlines");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    std::string japanese;
    for (int i = 0; i < 3; ++i) {
        japanese += J("長い表示のテキスト、");
    }
    Writer(main)
        .Plain(ORDER_COMMENT, japanese + japanese + japanese + japanese)
        .Assign(V(x) + "=42")
        .Assign(V(r) + "=2.5")
        .Display(japanese + " x=" + V(x) + " " + japanese + J("長い表示のテキスト、") + " r=" + V(r) + J(" 終わり"))
        .Display("after " + V(x));
}

// Every display format on negative and positive reals: a real shown as an integer or in
// hexadecimal keeps only its whole part, as in C.
void BuildFormats(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "formats");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string a = AddArray(main, "a", TYPE_REAL, 2);
    Writer writer(main);
    for (const char* value : {"-2.75", "2.75", "-1234.5678", "255.9"}) {
        writer.Assign(V(r) + "=" + value)
            .Assign(E(a, "1") + "=" + V(r) + "*2")
            .Display("r=" + V(r) + " d:" + V(r, "d") + " x:" + V(r, "x") + " e:" + V(r, "e") + " e3:" + V(r, "e3"))
            .Display("f:" + V(r, "f") + " f3:" + V(r, "f3") + " a:" + E(a, "1", "d") + " ax:" + E(a, "1", "x"));
    }
    writer.Assign(V(n) + "=0-7").Display("n=" + V(n) + "!");
}

// Integer quotients outside assignments: in a loop's count and in conditions, where a
// library function stands too; a count with a fraction.
void BuildQuotients(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "quotients");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer(main)
        .Assign(V(n) + "=7")
        .Assign(V(r) + "=2.5")
        .Assign(V(c) + "=0")
        .For(V(n) + "/2", i, [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .Display("c=" + V(c))
        .For(V(r), i, [&](Writer& loop) { loop.Display("i=" + V(i)); })
        .For("(" + V(n) + "+1)/3-1", i, [&](Writer& loop) { loop.Display("j=" + V(i)); })
        .If({R(V(c), EQ, V(n) + "/2")}, 1,
            [](Writer& yes, Writer& no) {
                yes.Display("c is n/2");
                no.Display("c is not n/2");
            })
        .If({R(V(n), GT, F("sqrt") + "(16.0)"), R(V(c), LT, V(n) + "/" + V(c) + "+2")}, 1,
            [](Writer& yes, Writer& no) {
                yes.Display("both");
                no.Display("not both");
            })
        .Assign(V(i) + "=0")
        .Loop(ORDER_WHILE, {R(V(i), LT, V(n) + "/3")}, 1,
              [&](Writer& loop) { loop.Assign(V(i) + "=" + V(i) + "+1").Display("w" + V(i)); });
}

// Several routines called from direct code typed as C: arguments into their parameters,
// a function's value in an expression, a routine calling one written after it, counted
// loops in the caller and the routine (both index variables named loop00), names in
// Japanese, the same names in several routines, a result with a fraction.
void BuildCalls(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "calls");
    // Created first, so written last of the routines: "heikin" calls it before it is written.
    VariableTable showArguments;
    showArguments.Add(std::make_unique<CVariable>("v", TYPE_REAL, "", "s1"));
    CRoutine& show = *document.AddRoutine(-1, "show", std::move(showArguments), "");
    Writer(show).Display(J("値=") + V("s1", "f3"));

    VariableTable meanArguments;
    meanArguments.Add(std::make_unique<CVariable>("a", TYPE_INT, "", "m1"));
    meanArguments.Add(std::make_unique<CVariable>("b", TYPE_INT, "", "m2"));
    CRoutine& mean = *document.AddRoutine(TYPE_REAL, "heikin", std::move(meanArguments), "");
    const std::string meanValue = mean.FindVariableByName("retValue")->id;
    const std::string total = AddVariable(mean, J("合計"), TYPE_INT);
    Writer(mean)
        .Assign(V(total) + "=0")
        .For("2", "", [&](Writer& loop) { loop.Assign(V(total) + "=" + V(total) + "+" + V("m1") + "+" + V("m2")); })
        .Assign(V(meanValue) + "=" + V(total) + "/4.0")
        .Plain(ORDER_DIRECT, "show(retValue)");

    VariableTable twiceArguments;
    twiceArguments.Add(std::make_unique<CVariable>("a", TYPE_INT, "", "t1"));
    CRoutine& twice = *document.AddRoutine(TYPE_INT, J("二倍"), std::move(twiceArguments), "");
    Writer(twice).Assign(V(twice.FindVariableByName("retValue")->id) + "=" + V("t1") + "*2");

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer(main)
        .Assign(V(a) + "=100")
        .For("3", x,
             [&](Writer& loop) {
                 loop.Plain(ORDER_DIRECT, "r = heikin(x, x + 1);").Display("x=" + V(x) + " r=" + V(r));
             })
        .Plain(ORDER_DIRECT, J("x = 二倍(二倍(x)) + 1"))
        .Display("x=" + V(x) + " a=" + V(a))
        .Plain(ORDER_DIRECT, "show(r * 2)");
}

// Branches nested twenty deep in both their branches; an expression of every operator
// with parentheses.
void BuildNesting(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "nesting");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    std::function<void(Writer&, int)> nest = [&](Writer& w, int depth) {
        if (depth == 20) {
            w.Display("deep n=" + V(n));
            return;
        }
        w.If({R(V(n), GE, std::to_string(depth))}, 1, [&](Writer& yes, Writer& no) {
            nest(yes, depth + 1);
            no.Display("stop at " + std::to_string(depth));
            if (depth % 5 == 0) {
                nest(no, 20);
            }
        });
    };
    Writer top(main);
    for (const char* value : {"25", "7", "0"}) {
        top.Assign(V(n) + "=" + value);
        nest(top, 0);
    }
    top.Assign(V(r) + "=((" + V(n) + "+7)*3-(2-" + V(n) + ")/4.0)/(1.5+" + V(n) + "*" + V(n) + ")-(-2)")
        .Display("r=" + V(r, "f6"));
}

// One display of forty items between long Japanese texts: far more than one line of the
// source holds, and more than the interpreter prints on one line; literal parts longer than
// a line, with double quotes.
void BuildLongDisplay(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "longdisplay");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += J("長い表示のテキストの") + std::to_string(i) + J("番目は") + (i % 2 == 0 ? V(n) : V(r, "f2"));
    }
    std::string words;
    for (int i = 0; i < 40; ++i) {
        words += "word" + std::to_string(i) + " ";
    }
    Writer(main)
        .Assign(V(n) + "=7")
        .Assign(V(r) + "=2.5")
        .Display(text + J("終わり"))
        .Display("n=" + V(n) + " " + words + words + V(r) + " \"" + words + "\"")
        .Display("after " + V(n));
}

// Integer divisions chained (a/b/c) in every place an expression stands: assignments to
// integers and reals, an array index on both sides, a loop's count, conditions of a branch
// and a while loop, a displayed element's index, and arguments of library functions.
void BuildChainedDivisions(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "chained");
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 6);
    Writer(main)
        .Assign(V(a) + "=100")
        .Assign(V(b) + "=0-7")
        .Assign(V(c) + "=" + V(a) + "/" + V(b) + "/2")
        .Assign(V(r) + "=" + V(a) + "/" + V(b) + "/3.0+" + V(a) + "/3/3/2")
        .Assign(E(t, V(a) + "/" + V(b) + "/(0-7)") + "=" + V(a) + "/3/3")
        .Assign(V(i) + "=" + F("mod") + "(" + V(a) + "/3/3,4)+" + F("pow") + "(" + V(a) + "/" + V(b) + "/7,2)")
        .Display("c=" + V(c) + " r=" + V(r, "f3") + " t=" + E(t, V(a) + "/7/7") + " i=" + V(i))
        .Assign(V(c) + "=0")
        .For(V(a) + "/" + V(b) + "/(0-2)", "", [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .Display("passes=" + V(c))
        .If({R(V(c), EQ, V(a) + "/" + V(b) + "/(0-2)"), R(E(t, V(a) + "/7/7"), GT, V(a) + "/5/5")}, 1,
            [](Writer& yes, Writer& no) {
                yes.Display("equal");
                no.Display("not equal");
            })
        .Assign(V(i) + "=0")
        .Loop(ORDER_WHILE, {R(V(i), LT, V(a) + "/" + V(b) + "/(0-3)")}, 1,
              [&](Writer& loop) { loop.Assign(V(i) + "=" + V(i) + "+1"); })
        .Display("i=" + V(i));
}

// Keyboard input as C reads it: leading blanks skipped, what follows the number ignored, a
// line without a number read as 0, an exponent read by reals only.
void BuildBlankInput(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "blankinput");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 3);
    Writer writer(main);
    for (int k = 0; k < 6; ++k) {
        writer.Input(V(n), J("整数")).Display("n=" + V(n));
    }
    for (int k = 0; k < 4; ++k) {
        writer.Input(V(r), J("実数")).Display("r=" + V(r, "f3"));
    }
    writer.Input(E(t, "4/2"), J("要素")).Display("t=" + E(t, "2"));
}

// Variables named like words of the interpreter, or beginning with one of its operators, or
// like library functions it writes otherwise, or too long for it: each is stored, counted
// with, compared and shown.
void BuildKeywordNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "keywords");
    std::vector<std::string> ids;
    for (const char* name : {"go", "to", "then", "print", "let", "val", "len", "name", "on", "err", "quit", "andy",
                             "order", "notes", "modulus", "xor1", "imp", "eqv", "fnx", "or", "floor", "sqrt",
                             "random", "atan", "pow", "mod", "tanh",
                             "a_very_long_variable_name_that_bwbasic_cannot_hold"}) {
        ids.push_back(AddVariable(main, name, TYPE_INT));
    }
    Writer writer(main);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        writer.Assign(V(ids[k]) + "=" + std::to_string(k + 1) + "+" + V(ids[k == 0 ? ids.size() - 1 : k - 1]));
    }
    for (std::size_t k = 0; k < ids.size(); k += 4) {
        std::string shown = "values";
        for (std::size_t i = k; i < std::min(k + 4, ids.size()); ++i) {
            shown += " " + V(ids[i]);
        }
        writer.Display(shown);
    }
    writer
        .For(V(ids[0]) + "-1", ids[1], [&](Writer& loop) { loop.Assign(V(ids[2]) + "=" + V(ids[2]) + "+" + V(ids[1])); })
        .If({R(V(ids[12]), GT, V(ids[13])), R(V(ids[14]), NE, "0")}, 1,
            [&](Writer& yes, Writer& no) {
                yes.Display("yes " + V(ids[2]));
                no.Display("no " + V(ids[2]));
            })
        // A while loop's condition names "then": its phrase goes into a comment on the line
        // of the loop's IF, where bwbasic would take the word for the IF's own.
        .Assign(V(ids[2]) + "=0")
        .Loop(ORDER_WHILE, {R(V(ids[2]), LT, "2")}, 1, [&](Writer& loop) { loop.Assign(V(ids[2]) + "=" + V(ids[2]) + "+1"); })
        .Display("then " + V(ids[2]));
}

// Display texts holding double quotes and apostrophes, as program files may hold them:
// alone, around items, and beside a character whose second byte is a format character.
void BuildQuotes(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "quotes");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    Writer(main)
        .Assign(V(n) + "=5")
        .Display("say \"hi\" it's")
        .Display("\"")
        .Display("\"n\"=" + V(n) + " 'n'=" + V(n) + "\"\"")
        .Display(J("表\"") + V(n) + J("\"表'"))
        .Input(V(n), "\"count\"")
        .Display("n=\"" + V(n) + "\"");
}

// Library functions used nowhere but in conditions, loop counts and array indexes (mod in
// an assignment too, so that the C program defines it).
void BuildFunctionsOutsideAssignments(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "functionsoutside");
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    Writer(main)
        .Assign(V(a) + "=" + F("mod") + "(7,4)")
        .Assign(V(r) + "=0.25")
        .Assign(E(t, F("mod") + "(" + V(a) + ",2)+" + V(a) + "/2") + "=9")
        .If({R(V(r), LT, F("pow") + "(2.0,0.5)"), R(V(r), LT, F("asin") + "(0.5)")}, 1,
            [](Writer& yes, Writer& no) {
                yes.Display("small");
                no.Display("large");
            })
        .Assign(V(c) + "=0")
        .For(F("tanh") + "(1.0)*3+" + F("sinh") + "(1.0)", "", [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .Display("c=" + V(c) + " t=" + E(t, F("mod") + "(" + V(a) + ",2)+1"))
        .Loop(ORDER_WHILE, {R(V(r), LT, F("cosh") + "(1.0)+" + F("acos") + "(0.5)")}, 1,
              [&](Writer& loop) { loop.Assign(V(r) + "=" + V(r) + "*2"); })
        .Display("r=" + V(r, "f3"));
}

// Library functions nested: each function of the catalogue inside itself and inside
// another, pow and mod in each other's arguments and in their second argument, two in one
// expression, one in the index of an element inside another, into integers and reals, in
// a condition and in a loop's count.
void BuildNestedFunctions(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "nestedfunctions");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_REAL, 4);
    // A function, an argument whose value and the function's value both lie in its domain,
    // and a function whose domain holds its value.
    struct Nesting {
        std::string function;
        std::string argument;
        std::string outer;
    };
    const std::vector<Nesting> nestings = {
        {"abs", "-2.25", "sqrt"}, {"acos", "0.9", "cos"},   {"asin", "0.5", "sin"},   {"atan", "0.5", "tan"},
        {"cosh", "0.5", "log"},   {"sinh", "0.5", "asin"},  {"tanh", "0.5", "acos"},  {"cos", "0.5", "acos"},
        {"exp", "0.5", "log"},    {"log", "3.0", "exp"},    {"sin", "0.5", "asin"},   {"sqrt", "2.0", "floor"},
        {"tan", "0.5", "atan"},   {"floor", "-2.25", "abs"}, {"abs", "-0.5", "tanh"}, {"sqrt", "0.5", "sinh"},
        {"atan", "2.0", "cosh"},  {"sin", "1.0", "exp"},
    };
    Writer writer(main);
    for (const Nesting& n : nestings) {
        const std::string inner = F(n.function) + "(" + n.argument + ")";
        writer.Assign(V(r) + "=" + F(n.function) + "(" + inner + ")")
            .Display(n.function + "(" + n.function + ")=" + V(r, "f6"))
            .Assign(V(r) + "=" + F(n.outer) + "(" + inner + ")")
            .Display(n.outer + "(" + n.function + ")=" + V(r, "f6"));
    }
    writer.Assign(V(a) + "=17")
        .Assign(V(b) + "=0-9")
        .Assign(E(t, "0") + "=2.5")
        .Assign(E(t, "1") + "=6.25")
        .Assign(E(t, "2") + "=0-1.5")
        .Assign(V(r) + "=" + F("pow") + "(" + F("pow") + "(2.0,2.0),2.0)")
        .Display("pow(pow)=" + V(r, "f6"))
        .Assign(V(x) + "=" + F("pow") + "(" + F("pow") + "(2.0,2.0),2.0)")
        .Display("x=" + V(x))
        .Assign(V(r) + "=" + F("pow") + "(2.0," + F("sqrt") + "(" + F("pow") + "(3.0,2.0)))-" + F("pow") + "(-2.0,3.0)")
        .Display("pow(sqrt(pow))=" + V(r, "f6"))
        .Assign(V(x) + "=" + F("mod") + "(" + F("mod") + "(17,5),3)")
        .Display("mod(mod)=" + V(x))
        .Assign(V(x) + "=" + F("mod") + "(" + V(a) + ",3)+" + F("mod") + "(" + V(b) + ",4)")
        .Display("mod+mod=" + V(x))
        .Assign(V(x) + "=" + F("mod") + "(" + V(a) + "," + F("floor") + "(5.5))*" + F("mod") + "(" + F("pow") + "(" +
                V(b) + ",2.0),7)")
        .Display("mod(floor)*mod(pow)=" + V(x))
        .Assign(V(r) + "=" + F("pow") + "(" + F("mod") + "(" + V(a) + ",5),0.5)+" + F("mod") + "(" + F("floor") + "(" +
                F("random") + "*0.5)+7,4)")
        .Display("pow(mod)+mod(floor(random))=" + V(r, "f6"))
        .Assign(V(r) + "=" + F("sqrt") + "(" + E(t, F("mod") + "(" + V(a) + ",3)-1") + ")+" + F("pow") + "(" +
                E(t, F("mod") + "(" + F("mod") + "(" + V(a) + ",5),3)") + ",2.0)")
        .Display("sqrt(t)+pow(t)=" + V(r, "f6"))
        .Assign(E(t, F("mod") + "(" + F("floor") + "(" + F("sqrt") + "(" + F("pow") + "(3.0,2.0))),4)") + "=" + F("abs") + "(" +
                E(t, F("mod") + "(" + F("mod") + "(" + V(a) + ",5),3)") + ")")
        .Display("t3=" + E(t, "3", "f3") + " t=" + E(t, F("mod") + "(" + F("mod") + "(" + V(a) + ",5),3)", "f3"))
        .Assign(V(c) + "=0")
        .For(F("mod") + "(" + F("mod") + "(17,5),3)+" + F("floor") + "(" + F("sqrt") + "(4.0))", "",
             [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .Display("passes=" + V(c))
        .If({R(V(c), EQ, F("mod") + "(" + F("mod") + "(" + V(a) + ",10),5)+" + F("mod") + "(" + V(a) + ",2)"),
             R(V(r), LT, F("pow") + "(" + F("pow") + "(2.0,2.0),2.0)")},
            1, [](Writer& yes, Writer& no) {
                yes.Display("both hold");
                no.Display("not both");
            });
}

// C's mod takes two ints: a real argument loses its fraction first (toward zero), and the
// remainder takes the sign of the dividend.
void BuildModOperands(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "modoperands");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string s = AddVariable(main, "s", TYPE_REAL);
    Writer writer(main);
    writer.Assign(V(s) + "=0-9.75");
    for (const std::string arguments : {"7.5,2", "-7,3", "7,-3", "-7,-3", "-7.9,3", "7,2.5", "-6,3", "9.99,3.99"}) {
        std::string label = arguments;  // a display's commas are left out in BASIC
        std::replace(label.begin(), label.end(), ',', ' ');
        writer.Assign(V(r) + "=" + F("mod") + "(" + arguments + ")")
            .Assign(V(x) + "=" + F("mod") + "(" + arguments + ")")
            .Display("mod " + label + "=" + V(r, "f3") + " " + V(x));
    }
    writer.Assign(V(r) + "=" + F("mod") + "(" + V(s) + ",4)+" + F("mod") + "(" + V(s) + "*2,3.5)")
        .Display("mod(s)=" + V(r, "f3"))
        .Assign(V(x) + "=" + F("mod") + "(" + V(s) + "/2,3)")
        .Display("mod(s/2)=" + V(x));
}

// Integer arithmetic that gives -0 in floating point (a product of zero and a negative
// number, a negated zero) is a plain 0 in C, stored in an integer or a real, or meeting a
// real in a longer expression.
void BuildNegativeZero(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "negativezero");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string y = AddVariable(main, "y", TYPE_INT);
    const std::string z = AddVariable(main, "z", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string t = AddArray(main, "t", TYPE_REAL, 2);
    const std::string n = AddArray(main, "n", TYPE_INT, 2);
    Writer(main)
        .Assign(V(y) + "=0")
        .Assign(V(z) + "=0-3")
        .Assign(V(x) + "=0*(0-1)")
        .Display("x=" + V(x))
        .Assign(V(x) + "=-" + V(y))
        .Display("x=" + V(x))
        .Assign(V(x) + "=" + V(y) + "*" + V(z) + "+" + V(y) + "*" + V(z))
        .Display("x=" + V(x))
        .Assign(E(n, "1") + "=" + V(z) + "*" + V(y))
        .Display("n=" + E(n, "1"))
        .Assign(V(x) + "=" + F("mod") + "(" + V(z) + "*2,3)")
        .Display("x=" + V(x))
        .Assign(V(r) + "=0*(0-1)")
        .Display("r=" + V(r))
        .Assign(V(r) + "=" + V(y) + "*" + V(z) + "*1.5")
        .Display("r=" + V(r))
        .Assign(V(r) + "=" + F("sqrt") + "(" + V(y) + "*" + V(z) + ")+" + V(z) + "*" + V(y) + "/2.0")
        .Display("r=" + V(r))
        .Assign(E(t, "1") + "=-" + V(y))
        .Display("t=" + E(t, "1"))
        .Assign(V(x) + "=0-0.5")
        .Display("x=" + V(x))
        .Assign(V(r) + "=0.0*(0-1)")
        .Display("r=" + V(r));
}

// floor gives a real in C (a double with no fraction): a quotient with it is no integer
// quotient, in an assignment, a loop's count or a condition.
void BuildFloorQuotients(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "floorquotients");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    Writer(main)
        .Assign(V(r) + "=" + F("floor") + "(7.5)/2")
        .Assign(V(x) + "=" + F("floor") + "(0-7.5)/2")
        .Display("r=" + V(r, "f3") + " x=" + V(x))
        .Assign(V(r) + "=10/" + F("floor") + "(4.5)+" + F("floor") + "(" + V(r) + ")/" + F("floor") + "(2.5)")
        .Display("r=" + V(r, "f3"))
        .Assign(V(c) + "=0")
        .For(F("floor") + "(5.5)/2", "", [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .Display("passes=" + V(c))
        .If({R(V(c), EQ, F("floor") + "(5.0)/2")}, 1, [](Writer& yes, Writer& no) {
            yes.Display("equal");
            no.Display("not equal");
        });
}

// An array index that begins with a sign, on both sides of an assignment, shown, in a count
// and in a condition.
void BuildSignedIndexes(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "signedindexes");
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    const std::string t = AddArray(main, "t", TYPE_INT, 4);
    Writer(main)
        .Assign(V(b) + "=0-2")
        .Assign(E(t, "-" + V(b)) + "=5")
        .Assign(E(t, "+1") + "=" + E(t, "-" + V(b) + "*1") + "*2")
        .Assign(E(t, "- " + V(b) + "+1") + "=" + E(t, "+" + V(b) + "+3") + "+" + E(t, "-(" + V(b) + "+1)"))
        .Display("t=" + E(t, "-" + V(b)) + " " + E(t, "+1") + " " + E(t, "-" + V(b) + "+1"))
        .Assign(V(c) + "=0")
        .For(E(t, "-" + V(b)), "", [&](Writer& loop) { loop.Assign(V(c) + "=" + V(c) + "+1"); })
        .If({R(E(t, "-" + V(b)), EQ, E(t, "-" + V(b) + "-1") + "+4")}, 1, [&](Writer& yes, Writer& no) {
            yes.Display("c=" + V(c));
            no.Display("no c=" + V(c));
        });
}

struct BasicProgram {
    std::string name;
    std::function<void(CTamar2Doc&)> build;
    std::string input;
};

std::vector<BasicProgram> OwnPrograms() {
    return {
        {"names", BuildNames, ""},
        {"library", BuildLibrary, ""},
        {"integers", BuildIntegers, "41\n-2.5\n7.125\n"},
        {"longlines", BuildLongLines, ""},
        {"formats", BuildFormats, ""},
        {"quotients", BuildQuotients, ""},
        {"calls", BuildCalls, ""},
        {"nesting", BuildNesting, ""},
        {"longdisplay", BuildLongDisplay, ""},
        {"chained", BuildChainedDivisions, ""},
        {"blankinput", BuildBlankInput, "  12\n12abc\n\n1e3\n\t -7.5x\n-0\n1e3\n  2.5\nabc\n-.5e1\n 4tail\n"},
        {"keywords", BuildKeywordNames, ""},
        {"quotes", BuildQuotes, "3\n"},
        // Lines the program never reads, such as the interpreter would run as commands (a
        // number as a line to store, other text through the shell) once the program ended.
        {"unreadinput", BuildQuotes, "3\n   0\n-3\n12yen\nLIST\n"},
        {"functionsoutside", BuildFunctionsOutsideAssignments, ""},
        {"nestedfunctions", BuildNestedFunctions, ""},
        {"modoperands", BuildModOperands, ""},
        {"negativezero", BuildNegativeZero, ""},
        {"floorquotients", BuildFloorQuotients, ""},
        {"signedindexes", BuildSignedIndexes, ""},
        {CLiteralsProgram().name, CLiteralsProgram().build, ""},
        {ChangingCountsProgram().name, ChangingCountsProgram().build, ""},
    };
}

// The long display's source, in both forms: every line within what the interpreter reads,
// and none of them cut to fit (a cut line would end inside a string or an argument list).
TEST(EndToEndBasicLines, LongDisplayLinesStayWithinWhatTheInterpreterReads) {
    for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
        CTamar2Doc document;
        BuildLongDisplay(document);
        RecordingHost host;
        CCodeGenBasic generator(document, host);
        generator.SetTextForm(form);
        const std::string source = *generator.WriteSource();
        int printLines = 0;
        for (std::size_t start = 0, end; (end = source.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = source.substr(start, end - start);
            if (form == TextForm::ShiftJisCrLf) {
                line.pop_back();  // the carriage return
            }
            EXPECT_LE(line.size(), CCodeGenBasic::kLineBytes) << line;
            if (line.find("PRINT") != std::string::npos) {
                ++printLines;
                EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
                EXPECT_FALSE(line.ends_with(",")) << line;
            }
        }
        EXPECT_GT(printLines, 10);  // more than the ten numbers one line index has
    }
}

}  // namespace

namespace {

// What bwbasic printed, without its banner (four lines) and carriage returns.
std::string ProgramOutput(std::string printed) {
    std::erase(printed, '\r');
    for (int line = 0; line < 4; ++line) {
        printed.erase(0, printed.find('\n') == std::string::npos ? printed.size() : printed.find('\n') + 1);
    }
    return printed;
}

// The number a BASIC line begins with, or -1.
int LineNumber(std::string_view line) {
    int number = -1;
    for (std::size_t pos = 0; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
        number = std::max(number, 0) * 10 + (line[pos] - '0');
    }
    return number;
}

// The source as the test runs it: after END, and after an error, bwbasic waits at its own
// prompt and runs every input line the program left unread as a command (a number as a line
// to store, other text through the shell), which can also crash it and lose the program's
// output. So the run leaves the interpreter where the program ends (SYSTEM for END), and an
// error prints ERROR with its number and line and leaves too. The rest is the source as
// generated.
std::string LeavingTheInterpreterAtItsEnd(const std::string& source) {
    const std::string newline = source.find("\r\n") == std::string::npos ? "\n" : "\r\n";
    std::string run;
    int lastNumber = 0;
    for (std::size_t start = 0, end; start < source.size(); start = end + 1) {
        end = std::min(source.find('\n', start), source.size());
        std::string line = source.substr(start, end - start);
        const bool crLf = line.ends_with('\r');
        if (crLf) {
            line.pop_back();
        }
        lastNumber = std::max(lastNumber, LineNumber(line));
        const std::size_t statement = line.find_first_not_of("0123456789 ");
        if (LineNumber(line) >= 0 && statement != std::string::npos && line.substr(statement) == "END") {
            line.replace(statement, 3, "SYSTEM");
        }
        run += line + (crLf ? "\r" : "") + (end < source.size() ? "\n" : "");
    }
    const std::string onError = std::to_string(lastNumber + 10);
    return "1 ON ERROR GOSUB " + onError + newline + run + onError +
           " PRINT \"ERROR\";ERR;\"in line\";ERL : SYSTEM" + newline;
}

std::string Source(CCodeGen& generator, TextForm form) {
    generator.SetTextForm(form);
    return *generator.WriteSource();
}

class BasicRun {
public:
    // The program's source in the form, run with bwbasic on the input; its output in UTF-8.
    std::string Run(const std::function<void(CTamar2Doc&)>& build, const std::string& input, TextForm form) {
        CTamar2Doc document;
        build(document);
        RecordingHost host;
        CCodeGenBasic generator(document, host);
        source_ = Source(generator, form);
        const ToolchainRun result =
            Toolchains::CompileAndRun(Toolchain::Bwbasic, {LeavingTheInterpreterAtItsEnd(source_), form}, input);
        EXPECT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.run.err, "");
        return ProgramOutput(result.run.out);
    }

    // The BASIC source last run, in UTF-8, for failure messages.
    std::string LastSource(TextForm form) const { return form == TextForm::ShiftJisCrLf ? cp932::ToUtf8(source_) : source_; }

private:
    std::string source_;
};

const std::array<TextForm, 2> kForms = {TextForm::Utf8Lf, TextForm::ShiftJisCrLf};

std::string FormName(TextForm form) {
    return form == TextForm::Utf8Lf ? "utf8" : "sjis";
}

// Where BASIC prints a program's output otherwise than C, as its pictures and line rules
// say: square brackets of texts become round ones; commas of display texts are left out.
// A comma after a digit stood after an item, whose picture ends in a blank: it becomes that
// blank, so that the numbers on both sides stay apart. Every picture begins with a blank, too: a sign right after a
// letter and before a digit begins an item's number, and gets that blank before it (else
// "v-5" would read as the text "v-" and the number 5).
std::string BasicExpectation(std::string expected) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t pos = 1; pos + 1 < expected.size(); ++pos) {
        const auto before = static_cast<unsigned char>(expected[pos - 1]);
        const bool exponent = (before == 'e' || before == 'E') && pos >= 2 && isDigit(expected[pos - 2]);
        if ((expected[pos] == '-' || expected[pos] == '+') && before < 0x80 && std::isalpha(before) && !exponent &&
            isDigit(expected[pos + 1])) {
            expected.insert(pos++, 1, ' ');
        }
    }
    for (std::size_t pos = expected.find(','); pos != std::string::npos; pos = expected.find(',', pos)) {
        if (pos > 0 && std::isdigit(static_cast<unsigned char>(expected[pos - 1]))) {
            expected[pos++] = ' ';
        } else {
            expected.erase(pos, 1);
        }
    }
    std::replace(expected.begin(), expected.end(), '[', '(');
    std::replace(expected.begin(), expected.end(), ']', ')');
    return expected;
}

// SameValues takes -0 for 0, as it is by value; C prints a zero of an integer or of a
// real that came from integers without a sign, and so must BASIC. Success when the zeros of
// both outputs, in order, carry the same sign (the outputs are of the same values).
::testing::AssertionResult SameZeroSigns(std::string_view expected, std::string_view actual) {
    const auto zeroSigns = [](std::string_view output) {
        std::string signs;
        for (const OutputToken& token : OutputTokens(output)) {
            if (token.isNumber && token.value == 0) {
                signs += token.text.starts_with('-') ? '-' : '+';
            }
        }
        return signs;
    };
    const std::string want = zeroSigns(expected);
    const std::string got = zeroSigns(actual);
    if (want == got) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "signs of the zeros printed: expected " << want << ", actual " << got
                                         << "\n--- expected ---\n" << expected << "--- actual ---\n" << actual;
}

// The "input" sample reads once more after its input is used up, where C reads 0: bwbasic
// ends the program there and prints what C prints up to that last prompt.
constexpr std::string_view kReadsPastItsInput = "input";
constexpr std::string_view kAfterTheInput = "x=0\n";

struct SampleRun {
    SampleProgram sample;
    TextForm form;
};

std::vector<SampleRun> SampleRuns() {
    std::vector<SampleRun> runs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        for (TextForm form : kForms) {
            runs.push_back({sample, form});
        }
    }
    return runs;
}

class EndToEndBasicSample : public ::testing::TestWithParam<SampleRun> {};

TEST_P(EndToEndBasicSample, ProgramPrintsWhatTheCProgramPrints) {
    const SampleProgram& sample = GetParam().sample;
    if (!sample.runs) {
        GTEST_SKIP() << sample.name << " is compared as text only";
    }
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Bwbasic})) {
        GTEST_SKIP() << *missing;
    }
    BasicRun run;
    std::string expected = BasicExpectation(sample.expectedOutput);
    if (sample.name == kReadsPastItsInput) {
        ASSERT_TRUE(expected.ends_with(kAfterTheInput));
        expected.resize(expected.size() - kAfterTheInput.size());
    }
    const std::string output = run.Run(sample.build, sample.input, GetParam().form);
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output << "\n--- source ---\n" << run.LastSource(GetParam().form);
    EXPECT_TRUE(SameValues(expected, output));
    EXPECT_TRUE(SameZeroSigns(expected, output));
}

INSTANTIATE_TEST_SUITE_P(Samples, EndToEndBasicSample, ::testing::ValuesIn(SampleRuns()),
                         [](const auto& info) { return info.param.sample.name + "_" + FormName(info.param.form); });

struct OwnRun {
    BasicProgram program;
    TextForm form;
};

std::vector<OwnRun> OwnRuns() {
    std::vector<OwnRun> runs;
    for (const BasicProgram& program : OwnPrograms()) {
        for (TextForm form : kForms) {
            runs.push_back({program, form});
        }
    }
    return runs;
}

class EndToEndBasicOwn : public ::testing::TestWithParam<OwnRun> {};

TEST_P(EndToEndBasicOwn, ProgramPrintsWhatTheCProgramPrints) {
    const BasicProgram& program = GetParam().program;
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Bwbasic, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    BasicRun run;
    const std::optional<std::string> expected = CReferenceOutput({"basic_" + program.name, program.build, program.input, ""});
    if (!expected) {
        GTEST_SKIP() << "the C program does not build";
    }
    ASSERT_FALSE(expected->empty());
    const std::string output = run.Run(program.build, program.input, GetParam().form);
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output << "\n--- source ---\n" << run.LastSource(GetParam().form);
    EXPECT_TRUE(SameValues(BasicExpectation(*expected), output)) << run.LastSource(GetParam().form);
    EXPECT_TRUE(SameZeroSigns(BasicExpectation(*expected), output)) << run.LastSource(GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(Own, EndToEndBasicOwn, ::testing::ValuesIn(OwnRuns()),
                         [](const auto& info) { return info.param.program.name + "_" + FormName(info.param.form); });

// C reads an empty line and the end of the input alike (0, or an empty text); bwbasic ends
// the program at the end of its input, which no BASIC statement can see coming. Random
// programs that read past their input get empty lines in its place, as many as any of them
// reads.
const std::string kEndOfInputAsC(500, '\n');

// Random chart programs must print what their C program prints; RandomProgramCount and
// RandomProgramForm say how many and in which form.
class RandomBasic : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomBasic, PrintsWhatTheCProgramPrints) {
    const SampleProgram sample = RandomSample(GetParam(), {});
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Bwbasic, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    BasicRun run;
    const std::optional<std::string> reference = CReferenceOutput(sample);
    if (!reference) {
        GTEST_SKIP() << "the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "the C program prints numbers too large for every language to hold alike";
    }
    const TextForm form = RandomProgramForm();
    const std::string output = run.Run(sample.build, sample.input + kEndOfInputAsC, form);
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output << "\n--- source ---\n" << run.LastSource(form);
    EXPECT_TRUE(SameValues(BasicExpectation(*reference), output)) << run.LastSource(form);
    EXPECT_TRUE(SameZeroSigns(BasicExpectation(*reference), output)) << run.LastSource(form);
}

// By seed, so that a failure names the program to build again.
INSTANTIATE_TEST_SUITE_P(Random, RandomBasic, ::testing::Range(1u, 1u + static_cast<unsigned>(RandomProgramCount())),
                         [](const auto& info) { return "random" + std::to_string(info.param); });

}  // namespace
