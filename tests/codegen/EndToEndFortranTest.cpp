// Fortran programs compiled with gfortran (fixed form, default options) and run: the shared
// sample programs and programs of our own for what Fortran makes hard (loops written with
// GO TO, integers and reals mixed in library calls, Japanese names, long lines, reading past
// the end of the input, several routines). Each is written in both text forms and must print
// what the chart means, compared by value. A missing gfortran skips the runs.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "codegen/CCodeGenFortran.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "codegen/Toolchains.h"
#include "model/COrderLoopEnd.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

using namespace chain;

// Loops as GO TO: tests before a while body and after a repeat body, next passes that must
// still test, leaving nested loops, a goto to a counted loop's head and out of loops.
void BuildDoLoops(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "doloops");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string s = AddVariable(main, "s", TYPE_INT);
    const std::string t = AddVariable(main, "t", TYPE_INT);
    COrderJump* leave = nullptr;
    Writer body(main);
    body.Loop(ORDER_WHILE, {R(V(s), GT, "0")}, 1, [&](Writer& loop) { loop.Display("never"); })
        .Loop(ORDER_WHILE, {"&%bf&%"}, 1, [&](Writer& loop) { loop.Display("never false"); })
        .Loop(ORDER_REPEAT, {R(V(s), GE, "4")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(s) + "=" + V(s) + "+1")
                      .If({R(V(s), LT, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                      .Display("s=" + V(s));
              })
        .Loop(ORDER_WHILE, {R(V(t), LT, "10"), R(V(s), GT, "100")}, 0,
              [&](Writer& loop) {
                  loop.Assign(V(t) + "=" + V(t) + "+1")
                      .If({R(V(t), LT, "8")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                      .Display("t=" + V(t));
              })
        .For("3", i,
             [&](Writer& outer) {
                 outer.For("5", j, [&](Writer& inner) {
                     inner.If({R(V(j), EQ, "2")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                         .If({R(V(j), EQ, "0")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                         .Display("i,j=" + V(i) + "," + V(j));
                 });
             })
        .Assign(V(s) + "=0");
    body.For("2", "", [&](Writer& loop) { loop.Assign(V(s) + "=" + V(s) + "+1"); });
    const COrder* const counted = static_cast<const COrderLoopEnd*>(body.Last())->head;
    body.Display("s=" + V(s))
        .If({R(V(s), LT, "6")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, const_cast<COrder*>(counted)); })
        .Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& loop) {
            loop.Assign(V(s) + "=" + V(s) + "+10")
                .If({R(V(s), GT, "25")}, 1, [&](Writer& yes, Writer&) {
                    yes.Jump(JUMP_GOTO);
                    leave = static_cast<COrderJump*>(yes.Last());
                });
        });
    body.Display("out s=" + V(s));
    leave->target = body.Last();
}

// Integers and reals mixed: library functions given integers, integer division, truncation,
// every display format, numbers wider than the classic field widths, sums of variables that
// were never assigned.
void BuildArithmetic(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "arith");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string sum = AddVariable(main, "sum", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_REAL, 4);
    const std::string c = AddArray(main, "c", TYPE_INT, 3);
    Writer(main)
        .Assign(V(n) + "=16")
        .Assign(V(r) + "=" + F("sqrt") + "(" + V(n) + ")")
        .Display("sqrt=" + V(r))
        .Assign(V(r) + "=" + F("pow") + "(2," + V(n) + "/4)")
        .Display("pow=" + V(r))
        .Assign(V(r) + "=" + F("pow") + "(2,-1)")
        .Display("half=" + V(r))
        .Assign(V(k) + "=" + F("mod") + "(7.9,3)")
        .Display("mod=" + V(k))
        .Assign(V(r) + "=" + F("floor") + "(-3.7)")
        .Display("floor=" + V(r, "f1"))
        .Assign(V(r) + "=" + F("sqrt") + "(" + F("pow") + "(3,2)+" + F("abs") + "(-16))")
        .Display("nested=" + V(r))
        .Assign(V(r) + "=" + F("exp") + "(0)+" + F("log") + "(1)+" + F("sin") + "(0)+" + F("cos") + "(0)+" + F("atan") +
                "(0)+" + F("asin") + "(0)+" + F("acos") + "(0)+" + F("sinh") + "(0)+" + F("cosh") + "(0)")
        .Display("trig=" + V(r))
        .Assign(V(k) + "=7/2")
        .Assign(V(r) + "=7/2")
        .Display("int div " + V(k) + " " + V(r))
        .Assign(V(r) + "=7/2.0")
        .Assign(V(k) + "=-2.9")
        .Display("real div " + V(r) + " trunc " + V(k))
        .Assign(V(n) + "=123456789")
        .Assign(V(r) + "=1234567.3")
        .Display("wide " + V(n) + " " + V(r) + " " + V(r, "f2") + " " + V(r, "e4") + " " + V(r, "e"))
        .Assign(V(r) + "=-2.75")
        .Display("d=" + V(r, "d") + " x=" + V(r, "x") + " f=" + V(r, "f"))
        .For("4", "", [&](Writer& loop) { loop.Assign(V(sum) + "=" + V(sum) + "+" + E(a, V(k) + "+3") + "+1.5"); })
        .Assign(E(c, "2") + "=" + E(c, "1") + "+" + V(n) + "/1000000")
        .Display("sum=" + V(sum) + " c=" + E(c, "2") + " a=" + E(a, "0", "f1"));
}

// Japanese names, texts longer than a fixed-form line, brackets and apostrophes in texts.
void BuildJapanese(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "japanese");
    const std::string count = AddVariable(main, J("個数"), TYPE_INT);
    const std::string mean = AddVariable(main, J("平均値"), TYPE_REAL);
    const std::string table = AddArray(main, J("点数表"), TYPE_INT, 3);
    const std::string counter = AddVariable(main, J("回数"), TYPE_INT);
    Writer(main)
        .Plain(ORDER_COMMENT, J("一行目のコメント\r\n二行目のコメントは長いので六十五バイトを超えたところで切られて次の行に続きます"))
        .Assign(V(count) + "=3")
        .For(V(count), counter,
             [&](Writer& loop) { loop.Assign(E(table, V(counter)) + "=" + V(counter) + "*10"); })
        .Assign(V(mean) + "=(" + E(table, "0") + "+" + E(table, "1") + "+" + E(table, "2") + ")/" + V(count))
        .Display(J("平均値は ") + V(mean) + J(" 点です。三つの点数「") + E(table, "0") + "," + E(table, "1") + "," +
                 E(table, "2") + J("」の平均を計算しました。"))
        .Display("[brackets] stay [as typed] in a text that is long enough to be continued on a second line")
        .Display(J("ソースの表示：ボール・ポイント・マーク【ー】とソ－トと表と能と十と申と噂と欺と圭と構と蚕と"))
        .Input(V(count), J("個数を入力してください（It's 'quoted' [text] that is long enough to be cut）"))
        .Display(J("個数=") + V(count));
}

// Reals in every display format, glued to the texts around them, so that a sign, a leading
// zero or the blanks of a width must come out as C prints them to read as the same numbers.
void BuildRealForms(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "realforms");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer body(main);
    for (const char* value : {"0.25", "-1234.5678", "123456.789"}) {
        body.Assign(V(r) + "=" + value)
            .Display(J("値は") + V(r, "f2") + J("と") + V(r) + "v" + V(r, "e2") + "w" + V(r, "e") + "f" + V(r, "f") + "|" +
                     V(r, "f0") + "|" + V(r, "f:") + "|" + V(r, "d") + "|" + V(r, "x"));
    }
}

// Reading: integers, reals and array elements, a real typed for an integer, an empty line,
// and reading twice after the input has ended.
void BuildReading(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "reading");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_REAL, 2);
    Writer(main)
        .Input(V(n), "n?")
        .Input(V(r), "r?")
        .Input(E(a, V(n)), "a(n)?")
        .Display(V(n) + " " + V(r) + " " + E(a, V(n)))
        .Input(V(n), "n?")
        .Display("n=" + V(n))
        .Input(V(n), "n?")
        .Display("n=" + V(n))
        .Input(V(r), "r?")
        .Display("r=" + V(r))
        .Input(V(n), "n?")
        .Display("n=" + V(n));
}

// Several routines: a subroutine and function routines, one of Japanese names, called
// through direct Fortran text.
void BuildSubprograms(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "subprograms");
    VariableTable halfArguments;
    halfArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& half = *document.AddRoutine(TYPE_REAL, "hanbun", std::move(halfArguments), J("半分を返します"));
    const std::string retValue = half.FindVariableByName("retValue")->id;
    Writer(half).Assign(V(retValue) + "=" + V("a1") + "/2.0");

    VariableTable showArguments;
    showArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "h1"));
    CRoutine& show = *document.AddRoutine(-1, "hyouji", std::move(showArguments), J("値を表示します"));
    const std::string total = AddVariable(show, "goukei", TYPE_INT);
    const std::string likeAFunction = AddVariable(show, "hanbun", TYPE_INT);  // the name of a function routine
    Writer(show)
        .Assign(V(likeAFunction) + "=" + V("h1"))
        .For("3", "", [&](Writer& loop) { loop.Assign(V(total) + "=" + V(total) + "+" + V(likeAFunction)); })
        .Display(J("合計は") + V(total));

    VariableTable twiceArguments;
    twiceArguments.Add(std::make_unique<CVariable>(J("値"), TYPE_INT, "", "t1"));
    twiceArguments.Add(std::make_unique<CVariable>(J("倍率"), TYPE_INT, "", "t2"));
    CRoutine& twice = *document.AddRoutine(TYPE_INT, J("掛け算"), std::move(twiceArguments), "");
    Writer(twice).Assign(V(twice.FindVariableByName("retValue")->id) + "=" + V("t1") + "*" + V("t2"));

    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string times = AddVariable(main, J("回数"), TYPE_INT);
    Writer(main)
        .Assign(V(x) + "=5")
        .Plain(ORDER_DIRECT, "call hyouji(x)")
        .Plain(ORDER_DIRECT, "call hyouji(x)")
        .Plain(ORDER_DIRECT, "r = hanbun(x)")
        .Display("r=" + V(r))
        .Assign(V(times) + "=3")
        .Plain(ORDER_DIRECT, J("x = 掛け算(x, 回数) ! 「掛け算」を呼ぶ"))
        .Display(J("積は") + V(x));
}

// Shapes the random programs do not make: a goto backward forming a loop, twenty ifs nested
// in both branches, counts given by expressions, a display of many items on continuation
// lines, names that are Fortran keywords, names that differ only by case (one name to
// Fortran), an operator before a unary minus.
void BuildShapes(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "shapes");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string upperN = AddVariable(main, "N", TYPE_REAL);
    std::vector<std::string> keywords;
    for (const char* name : {"do", "if", "end", "stop", "go", "to", "read", "write", "data", "call", "format",
                             "continue", "then", "else", "return", "real", "function", "program", "common", "save"}) {
        keywords.push_back(AddVariable(main, name, TYPE_INT));
    }
    Writer body(main);
    body.Assign(V(n) + "=0").Assign(V(n) + "=" + V(n) + "+1");
    COrder* again = body.Last();
    body.Display("n=" + V(n)).If({R(V(n), LT, "3")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); });

    std::function<void(Writer&, int)> nest = [&](Writer& w, int depth) {
        if (depth == 20) {
            w.Display("deep " + V(n));
            return;
        }
        // Even depths are true and go on in their yes branch, odd ones in their no branch.
        const bool goesYes = depth % 2 == 0;
        w.If({R(V(n), goesYes ? GT : LT, "0")}, 1, [&](Writer& yes, Writer& no) {
            nest(goesYes ? yes : no, depth + 1);
            (goesYes ? no : yes).Display("never " + std::to_string(depth));
        });
    };
    nest(body, 0);

    body.Assign(V(r) + "=0")
        .For(V(n) + "*2-1", i, [&](Writer& loop) { loop.Assign(V(r) + "=" + V(r) + "+" + V(i) + "*0.5"); })
        .For("(" + V(n) + "+1)/2", "", [&](Writer& loop) { loop.Assign(V(r) + "=" + V(r) + "+100"); })
        .Display("r=" + V(r));

    std::string text = "all";
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        body.Assign(V(keywords[k]) + "=" + std::to_string(k) + "*-2+(" + V(n) + "-1)*(" + V(n) + "+1)/4");
        text += " " + V(keywords[k]) + J("と") + V(r, "f2");
    }
    body.Display(text).Assign(V(upperN) + "=" + V(n) + "*1.5").Display("N=" + V(upperN) + " n=" + V(n));
}

// Names Fortran cannot take as they are: those of the intrinsic functions and of the routines
// the program calls (a variable beside a call of its name's function), a loop counter that
// would make a DO CONCURRENT, a leading underscore, names longer than 63 characters (two of
// them the same in their first 63), and a Japanese name whose hexadecimal form is longer.
void BuildNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "names");
    std::map<std::string, std::string> id;
    const std::string longName(62, 'a');
    for (const std::string& name : std::vector<std::string>{"sqrt", "mod", "trim", "realText", "readInteger", "rdm", "concurrent", "_low",
                                    longName + "_one_x", longName + "_one_y"}) {
        id[name] = AddVariable(main, name, TYPE_INT);
    }
    const std::string dble = AddVariable(main, "dble", TYPE_REAL);
    std::string japaneseName;
    for (int k = 0; k < 40; ++k) {
        japaneseName += J("名");
    }
    const std::string japanese = AddVariable(main, japaneseName, TYPE_INT);
    Writer(main)
        .Assign(V(id["sqrt"]) + "=" + F("mod") + "(7,4)")
        .Assign(V(id["mod"]) + "=" + V(id["sqrt"]) + "*2")
        .Assign(V(dble) + "=" + F("sqrt") + "(16.0)+" + V(id["mod"]))
        .Assign(V(id["trim"]) + "=1")
        .Assign(V(id["realText"]) + "=2")
        .Input(V(id["readInteger"]), "n?")
        .Assign(V(id["rdm"]) + "=4")
        .For("3", id["concurrent"], [&](Writer& loop) { loop.Assign(V(id["_low"]) + "=" + V(id["_low"]) + "+" + V(id["concurrent"])); })
        .Assign(V(id[longName + "_one_x"]) + "=5")
        .Assign(V(id[longName + "_one_y"]) + "=6")
        .Assign(V(japanese) + "=" + V(id[longName + "_one_x"]) + "+" + V(id[longName + "_one_y"]))
        .Display("v " + V(id["sqrt"]) + " " + V(id["mod"]) + " " + V(dble) + " " + V(id["trim"]) + " " +
                 V(id["realText"]) + " " + V(id["readInteger"]) + " " + V(id["rdm"]) + " " + V(id["_low"]) + " " +
                 V(id[longName + "_one_x"]) + " " + V(id[longName + "_one_y"]) + " " + V(japanese));
}

// Counted loops whose count is a real: C's "i < count" runs a pass for 2.5 at i = 2 too, and
// computes the count in double precision (0.1*3*10 is a little over 3). Library functions in
// a count and in conditions, used in an assignment too.
void BuildRealCounts(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "realcounts");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string z = AddVariable(main, "z", TYPE_REAL);
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string passes = AddVariable(main, "passes", TYPE_INT);
    Writer body(main);
    body.Assign(V(r) + "=1.25").Assign(V(z) + "=" + F("random") + "*0+" + F("sqrt") + "(4)");
    for (const std::string& count : {V(r), V(r) + "*2", std::string("2.5"), V(r) + "+0.75", V(r) + "-3", std::string("7/2"),
                                     std::string("0.1*3*10"), F("sqrt") + "(10)"}) {
        body.Assign(V(passes) + "=0")
            .For(count, i, [&](Writer& loop) { loop.Assign(V(passes) + "=" + V(passes) + "+1"); })
            .Display("passes=" + V(passes) + " i=" + V(i));
    }
    body.Assign(V(z) + "=0")
        .If({R(V(z), LT, F("random"))}, 1, [](Writer& yes, Writer& no) {
            yes.Display("random above 0");
            no.Display("random not above 0");
        })
        .If({R(V(r), LT, F("sqrt") + "(2)")}, 1, [](Writer& yes, Writer&) { yes.Display("below sqrt(2)"); });
}

// Display texts holding apostrophes and quotes (a program file may hold them), also where
// the format is cut into continuation lines and next to items.
void BuildQuotes(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "quotes");
    const std::string n = AddVariable(main, "n", TYPE_INT);
    Writer(main)
        .Assign(V(n) + "=7")
        .Display("it's \"quoted\"")
        .Display("'")
        .Display("''" + V(n) + "'")
        .Display("n='" + V(n) + "' " + std::string(50, '\'') + " and " + std::string(40, '"') + " end")
        .Input(V(n), "it's n?")
        .Display("'" + V(n));
}

// Lines read as C's readInteger and readDouble read them: the number at the start of the
// line and nothing after it (list-directed input would take "1e3" as an integer, fail on
// "12abc" and stop at "/"), a line of 255 bytes or more in parts of 255, hexadecimal reals,
// and reads past the end of the input.
constexpr int kIntegerLines = 11;  // ten lines, one of them read in two parts
constexpr int kRealLines = 12;     // eleven lines and the end of the input

std::string ReadLinesInput() {
    std::string input;
    for (const std::string& line : {std::string("12abc"), std::string("1e3"), std::string("12 34"), std::string("1,5"),
                                    std::string("/5"), std::string("  -7x"), std::string(300, '9'), std::string("0x1A"),
                                    std::string("abc"), std::string(""), std::string("1e3"), std::string("12abc"),
                                    std::string("1e"), std::string("1.5e-3x"), std::string("/5"), std::string("1,5"),
                                    std::string("0x1A"), std::string("0x1p-2"), std::string("-.5E1"),
                                    std::string("  3.25 4"), std::string("")}) {
        input += line + "\n";
    }
    return input;
}

void BuildReadLines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "readlines");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer body(main);
    int line = 0;
    const auto read = [&](const std::string& target) { body.Input(target, "").Display(std::to_string(++line) + ":" + target); };
    for (int k = 0; k < kIntegerLines; ++k) {
        read(V(x));
    }
    for (int k = 0; k < kRealLines; ++k) {
        read(V(r));
    }
    read(V(x));
}

// Integers written in octal and hexadecimal, and reals Fortran writes otherwise, in an
// assignment and in a condition.
void BuildLiterals(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "literals");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    Writer body(main);
    for (const char* value : {"010+0x1F", "0X1f/2", "00"}) {
        body.Assign(V(x) + "=" + value).Display(std::string(value) + " " + V(x));
    }
    for (const char* value : {"2.", ".5", "1e3/3", "2.E1", "1.5e-3*1000"}) {
        body.Assign(V(r) + "=" + value).Display(std::string(value) + " " + V(r));
    }
    body.If({R(V(x), EQ, "0x0")}, 1, [](Writer& yes, Writer&) { yes.Display("zero"); });
}

std::vector<SampleProgram> Programs() {
    std::vector<SampleProgram> programs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        // The routines sample calls its routines with C statements ("hyouji(x)"), which are
        // no Fortran statements; subprograms below calls them the Fortran way.
        if (sample.runs && sample.name != "routines") {
            programs.push_back(sample);
        }
    }
    programs.push_back({"doloops", BuildDoLoops, "",
                        "s=3\ns=4\nt=8\nt=9\nt=10\ni,j=0,1\ni,j=1,1\ni,j=2,1\ns=2\ns=4\ns=6\nout s=26\n"});
    programs.push_back({"arith", BuildArithmetic, "",
                        "sqrt=4.000000\npow=16.000000\nhalf=0.500000\nmod=1\nfloor=    -4.0\nnested=5.000000\n"
                        "trig=4.570796\nint div 3 3.000000\nreal div 3.500000 trunc -2\n"
                        "wide 123456789 1234567.300000 +1234567.30 +1.2346e+06 +1.234567e+06\n"
                        "d=-2 x=FFFFFFFE f=-2.750000\nsum=6.000000 c=123 a=    +0.0\n"});
    programs.push_back({"japanese", BuildJapanese, "7\n",
                        "平均値は 10.000000 点です。三つの点数「0,10,20」の平均を計算しました。\n"
                        "[brackets] stay [as typed] in a text that is long enough to be continued on a second line\n"
                        "ソースの表示：ボール・ポイント・マーク【ー】とソ－トと表と能と十と申と噂と欺と圭と構と蚕と\n"
                        "個数を入力してください（It's 'quoted' [text] that is long enough to be cut）\n個数=7\n"});
    programs.push_back({"realforms", BuildRealForms, "",
                        "値は   +0.25と0.250000v+2.50e-01w+2.500000e-01f+0.250000|      +0|+0.2500000000|0|0\n"
                        "値は-1234.57と-1234.567800v-1.23e+03w-1.234568e+03f-1234.567800|   -1235|-1234.5678000000|-1234|"
                        "FFFFFB2E\n"
                        "値は+123456.79と123456.789000v+1.23e+05w+1.234568e+05f+123456.789000| +123457|+123456.7890000000|"
                        "123456|1E240\n"});
    programs.push_back({"reading", BuildReading, "1\n2.5\n-0.125\n3.75\n\n",
                        "n?\nr?\na(n)?\n1 2.500000 -0.125000\nn?\nn=3\nn?\nn=0\nr?\nr=0.000000\nn?\nn=0\n"});
    programs.push_back({"empty", [](CTamar2Doc& document) { NewMain(document, "empty"); }, "", ""});
    programs.push_back(ChangingCountsProgram());
    programs.push_back({"names", BuildNames, "8\n", "n?\nv 3 6 10.000000 1 2 8 4 3 5 6 11\n"});
    programs.push_back({"shapes", BuildShapes, "",
                        "n=1\nn=2\nn=3\ndeep 3\nr=205.000000\n"
                        "all 2と +205.00 0と +205.00 -2と +205.00 -4と +205.00 -6と +205.0"
                        "0 -8と +205.00 -10と +205.00 -12と +205.00 -14と +205.00 -16と +205.00 -18と"
                        " +205.00 -20と +205.00 -22と +205.00 -24と +205.00 -26と +205.00 -28と +205.00 -30と +205.00 -32と +205.00 -34と +205.00 -36と +205.00\n"
                        "N=4.500000 n=3\n"});
    // Its direct code is Fortran, so it has no C program to compare with.
    programs.push_back({"subprograms", BuildSubprograms, "", "合計は15\n合計は15\nr=2.500000\n積は15\n", false});
    programs.push_back({"literals", BuildLiterals, "",
                        "010+0x1F 39\n0X1f/2 15\n00 0\n2. 2.000000\n.5 0.500000\n1e3/3 333.333333\n2.E1 20.000000\n"
                        "1.5e-3*1000 1.500000\nzero\n"});
    programs.push_back({"readlines", BuildReadLines, ReadLinesInput(),
                        "\n1:12\n\n2:1\n\n3:12\n\n4:1\n\n5:0\n\n6:-7\n\n7:-1\n\n8:-1\n\n9:0\n\n10:0\n\n11:0\n"
                        "\n12:1000.000000\n\n13:12.000000\n\n14:1.000000\n\n15:0.001500\n\n16:0.000000\n\n17:1.000000\n"
                        "\n18:26.000000\n\n19:0.250000\n\n20:-5.000000\n\n21:3.250000\n\n22:0.000000\n\n23:0.000000\n\n24:0\n"});
    programs.push_back({"realcounts", BuildRealCounts, "",
                        "passes=2 i=1\npasses=3 i=2\npasses=3 i=2\npasses=2 i=1\npasses=0 i=1\npasses=3 i=2\n"
                        "passes=4 i=3\npasses=4 i=3\nrandom above 0\nbelow sqrt(2)\n"});
    programs.push_back({"quotes", BuildQuotes, "5\n",
                        "it's \"quoted\"\n'\n''7'\nn='7' " + std::string(50, '\'') + " and " + std::string(40, '"') +
                            " end\nit's n?\n'5\n"});
    return programs;
}

struct FortranRun {
    SampleProgram program;
    TextForm form;
};

std::string RunName(const FortranRun& run) {
    return run.program.name + (run.form == TextForm::Utf8Lf ? "_utf8" : "_sjis");
}

void PrintTo(const FortranRun& run, std::ostream* out) {
    *out << RunName(run);
}

std::vector<FortranRun> Runs() {
    std::vector<FortranRun> runs;
    for (const SampleProgram& program : Programs()) {
        runs.push_back({program, TextForm::Utf8Lf});
        runs.push_back({program, TextForm::ShiftJisCrLf});
    }
    return runs;
}

// Writes the program in the text form, compiles it with gfortran and runs it on the input
// (given in UTF-8); its output in UTF-8. Fails the test when it does not build or run.
std::string CompileAndRun(const SampleProgram& program, TextForm form) {
    CTamar2Doc document;
    program.build(document);
    RecordingHost host;
    CCodeGenFortran generator(document, host);
    generator.SetTextForm(form);
    const ToolchainRun result =
        Toolchains::CompileAndRun(Toolchain::Gfortran, {*generator.WriteSource(), form}, program.input);
    EXPECT_EQ(result.compileStatus, 0) << result.diagnostics;
    if (!result.Compiled()) {
        return {};
    }
    EXPECT_EQ(result.diagnostics.find("truncated"), std::string::npos) << result.diagnostics;
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    return result.run.out;
}

class EndToEndFortran : public ::testing::TestWithParam<FortranRun> {};

TEST_P(EndToEndFortran, ProgramPrintsWhatTheChartMeans) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Gfortran})) {
        GTEST_SKIP() << *missing;
    }
    const FortranRun& run = GetParam();
    EXPECT_TRUE(SameValues(run.program.expectedOutput, CompileAndRun(run.program, run.form)));
    // What the chart means is what its C program prints (when it has one: direct Fortran
    // text is no C).
    if (const std::optional<std::string> reference = CReferenceOutput(run.program)) {
        EXPECT_EQ(*reference, run.program.expectedOutput);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EndToEndFortran, ::testing::ValuesIn(Runs()),
                         [](const auto& info) { return RunName(info.param); });

// Random programs must print what their C program prints (RandomProgramCount of them); the
// first quarter of them (at least five) also run from a Shift_JIS source.
std::vector<FortranRun> RandomRuns() {
    const int count = RandomProgramCount();
    std::vector<FortranRun> runs;
    for (const SampleProgram& sample : RandomSamples(1, count, {})) {
        runs.push_back({sample, TextForm::Utf8Lf});
    }
    for (const SampleProgram& sample : RandomSamples(1, std::min(count, std::max(5, count / 4)), {})) {
        runs.push_back({sample, TextForm::ShiftJisCrLf});
    }
    return runs;
}

class RandomFortran : public ::testing::TestWithParam<FortranRun> {};

TEST_P(RandomFortran, PrintsWhatTheCProgramPrints) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Gfortran, Toolchain::Gcc})) {
        GTEST_SKIP() << *missing;
    }
    const FortranRun& run = GetParam();
    const std::optional<std::string> reference = CReferenceOutput(run.program);
    if (!reference) {
        GTEST_SKIP() << "the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "prints numbers too large for every language to hold alike";
    }
    const std::string output = CompileAndRun(run.program, run.form);
    EXPECT_TRUE(SameValues(*reference, output)) << "C printed:\n" << *reference << "Fortran printed:\n" << output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFortran, ::testing::ValuesIn(RandomRuns()),
                         [](const auto& info) { return RunName(info.param); });

}  // namespace
