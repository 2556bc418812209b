// Programs a learner writes that the samples and the random programs leave out: every
// display format at awkward values, arithmetic at the edges of int and long, the library at
// its edges, loops whose count changes in their body, jumps between nested loops, input
// lines of every odd shape, Japanese names and texts. Each run by the interpreter prints
// byte for byte what the compiled C program prints on the same input.

#include <gtest/gtest.h>

#include "StringIo.h"
#include "codegen/ChainWriter.h"
#include "codegen/RandomPrograms.h"
#include "interp/Interpreter.h"
#include "model/COrderJump.h"
#include "model/CVariableArray.h"

namespace {

using namespace chain;

// A main routine with the variables every program below uses: i and j int, n long, r and
// s real, t an int array of 5, u a real array of 3.
struct Variables {
    // Each field holds the id that AddVariable or AddArray returned for the variable, and V and E
    // take these ids, in the same way V("a1") below takes an argument's id.
    std::string i, j, n, r, s, t, u;
};

// Braced initialization evaluates its elements left to right, so the variables are added to main
// in the order i, j, n, r, s, t, u.
Variables AddVariables(CRoutine& main) {
    return {AddVariable(main, "i", TYPE_INT), AddVariable(main, "j", TYPE_INT),   AddVariable(main, "n", TYPE_LONG),
            AddVariable(main, "r", TYPE_REAL), AddVariable(main, "s", TYPE_REAL), AddArray(main, "t", TYPE_INT, 5),
            AddArray(main, "u", TYPE_REAL, 3)};
}

// One test case: name becomes the gtest name and the C sample's suffix, write fills main and may
// add routines, and input is fed line by line to both the interpreter and the C program.
struct LearnerProgram {
    std::string name;
    std::function<void(CTamar2Doc&, CRoutine&, Writer&, const Variables&)> write;
    std::string input;
};

// gtest calls this to describe a parameter in failure messages, so it reports the name instead of
// the struct's bytes.
void PrintTo(const LearnerProgram& program, std::ostream* out) {
    *out << program.name;
}

// The build lambda captures the program by value, so the SampleProgram stays usable after the
// vector entry it came from is out of reach.
SampleProgram SampleOf(const LearnerProgram& program) {
    return {"learner_" + program.name,
            [program](CTamar2Doc& document) {
                CRoutine& main = NewMain(document, program.name);
                document.japaneseConditions = 0;
                const Variables v = AddVariables(main);
                Writer writer(main);
                program.write(document, main, writer, v);
            },
            program.input, ""};
}

// Shows each value of the list after assigning it to the variable, in the given format.
void ShowEach(Writer& w, const std::string& id, const std::vector<std::string>& values, const std::string& format) {
    for (const std::string& value : values) {
        // The brackets keep any blanks that a format adds at either end visible in the compared
        // output. For example, the value 2.5 with format f0 gives one assignment and then one line
        // of the form [...].
        w.Assign(V(id) + "=" + value).Display("[" + V(id, format) + "]");
    }
}

// 0-0.0 gives +0.0 and -0.0 gives negative zero. 0.5, 2.5 and -2.5 lie halfway between integers,
// 99999.99995 sits next to a carry when it is rounded, and 1.0/3 is an expression rather than a
// literal.
const std::vector<std::string> kAwkwardReals = {"0",        "0-0.0",   "-0.0",      "1e300", "-1e300", "1e-300",
                                                 "0.5",      "2.5",     "-2.5",      "-0.4",  "123456.789", "1e15",
                                                 "2147483647.9", "-2147483648.5", "1.0/3", "99999.99995"};

// A function routine of one int argument whose id is "a1"; returns its retValue's id.
std::string AddIntFunction(CTamar2Doc& document, const std::string& name) {
    VariableTable arguments;
    // The id "a1" is how the function's body refers to its argument, as in V("a1").
    arguments.Add(std::make_unique<CVariable>("arg", TYPE_INT, "", "a1"));
    // The routine's retValue variable carries the result, so callers assign to the id returned
    // here in order to return a value.
    return document.AddRoutine(TYPE_INT, name, std::move(arguments), "")->FindVariableByName("retValue")->id;
}

const std::vector<LearnerProgram> kPrograms = {
    {"RealFormats",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // With 5 formats over the 16 values, this writes 80 assignments and 80 displays.
         for (const std::string format : {"", "e", "f0", "f3", "f9"}) {
             ShowEach(w, v.r, kAwkwardReals, format);
         }
         // Shown as an int, a real must fit one.
         for (const std::string format : {"d", "x"}) {
             // This list leaves out 0, -0.0 and every value of magnitude 1e15 or above. It keeps
             // 2147483647.9 and -2147483648.5, whose truncation lands exactly on int's ends.
             ShowEach(w, v.r, {"0-0.0", "0.5", "2.5", "-2.5", "-0.4", "123456.789", "2147483647.9", "-2147483648.5", "1.0/3"}, format);
         }
     },
     ""},
    {"LongAndIntFormats",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         for (const std::string format : {"", "d", "x", "e", "f2"}) {
             // 2147483647+1L passes int's maximum in long arithmetic. 0-9223372036854775807-1
             // builds long's minimum without a literal beyond long's range. 0-1 gives the all-ones
             // pattern for the x format.
             ShowEach(w, v.n, {"0", "2147483647", "2147483647+1L", "0-2147483648", "9223372036854775807", "0-9223372036854775807-1",
                               "0-1"},
                      format);
         }
         // 0-2147483647-1 builds int's minimum, -2147483648, from literals that fit an int.
         ShowEach(w, v.i, {"2147483647", "0-2147483647-1", "0-1", "-7"}, "");
     },
     ""},
    {"ArrayElementsInFormats",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The elements become u[0]=-1.5, u[1]=100000 and u[2]=3.25. With i=2, the third element
         // shown below is u[2], reached through a variable index.
         w.Assign(E(v.u, "0") + "=0-1.5").Assign(E(v.u, "1") + "=1e5").Assign(E(v.u, "2") + "=3.25");
         w.Assign(V(v.i) + "=2");
         for (const std::string format : {"", "d", "x", "e", "f1"}) {
             w.Display("u=" + E(v.u, "0", format) + "," + E(v.u, "1", format) + "," + E(v.u, V(v.i), format) + ";");
         }
     },
     ""},
    {"TextsWithPercentQuotesAndBackslashes",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The text holds printf directives (%d, %s, a trailing %), a quote, and a backslash
         // followed by n as two characters. Each must print as written, and Display("") must give
         // an empty line.
         w.Assign(V(v.i) + "=5").Display("100% of \"x\" \\n is " + V(v.i) + "%d %s \\ end%").Display("%%%").Display("");
     },
     ""},
    {"IntegerEdges",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // C division truncates toward zero, so 0-7/2 is -3, 7/(0-2) is -3, 0-7%2 is -1, 7%(0-2)
         // is 1 and (0-7)%(0-2) is -1. 2147483647/(0-1) is -2147483647, and int's minimum %
         // -2147483647 is -1. The last three literals do not fit an int.
         ShowEach(w, v.i, {"0-7/2", "7/(0-2)", "0-7%2", "7%(0-2)", "(0-7)%(0-2)", F("mod") + "(0-7,2)", F("mod") + "(7,0-2)",
                           "2147483647/(0-1)", "(0-2147483647-1)/1", "(0-2147483647-1)%(0-2147483647)", "2147483648",
                           "4294967297", "0-2147483649"},
                  "");
         // Because one operand is long, 2147483647L*2 and 2147483647*2L both give 4294967294.
         // (0-9223372036854775807)/(0-1) gives back 9223372036854775807, and
         // 9223372036854775807%1000 is 807.
         ShowEach(w, v.n, {"2147483647L*2", "2147483647*2L", "(0-9223372036854775807)/(0-1)", "9223372036854775807%1000"},
                  "");
     },
     ""},
    {"Conversions",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The conversion to int truncates, so 0-2.7 gives -2 and 2147483647.9 gives 2147483647.
         // 1e9*2/3 is about 666666666.67 and gives 666666666. 7/2*1.0 is 3 because 7/2 is int
         // division, while 7.0/2 is 3.5 and truncates to 3.
         ShowEach(w, v.i, {"0-2.7", "2.7", "0-0.5", "2147483647.9", "0-2147483648.9", "1e9*2/3", "7/2*1.0", "7.0/2"}, "");
         // -9.2e18 lies just inside long's minimum of about -9.223e18.
         ShowEach(w, v.n, {"0-2.7", "1e18", "0-9.2e18"}, "");
         // 7/2 is 3 before it becomes a real. 9223372036854775807 as a double rounds to 2^63,
         // which is 9223372036854775808.
         ShowEach(w, v.r, {"7/2", "7/2.0", "2147483647+1.0", "2147483647*2L", "9223372036854775807"}, "");
         // The result r=3 comes from int division of i=7 before the assignment.
         w.Assign(V(v.i) + "=7").Assign(V(v.r) + "=" + V(v.i) + "/2").Display(V(v.r));
         // 3000000000 fits n but exceeds int's 2147483647 when it is stored in i.
         w.Assign(V(v.n) + "=3000000000").Assign(V(v.i) + "=" + V(v.n)).Display(V(v.i));
     },
     ""},
    {"LibraryAtItsEdges",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // s is never assigned in this program, so sqrt(s-1) and log(s) repeat the constant cases
         // through a variable. The list holds domain errors (sqrt(-1), log(-1), acos(2)), poles
         // (log(0), pow(0,-1)), pow(-8,1/3) with a negative base and a fractional exponent,
         // overflow (exp(1000), cosh(1000)), underflow (exp(-1000)) and sin of a huge argument.
         ShowEach(w, v.r,
                  {F("sqrt") + "(0-1)", F("sqrt") + "(" + V(v.s) + "-1)", F("log") + "(0)", F("log") + "(" + V(v.s) + ")",
                   F("log") + "(0-1)", F("pow") + "(0,0-1)", F("pow") + "(0-8,1.0/3)", F("pow") + "(2,0.5)", F("pow") + "(0-2,3)",
                   F("exp") + "(1000)", F("exp") + "(0-1000)", F("floor") + "(0-2.5)", F("floor") + "(2.5)", F("abs") + "(0-0.0)",
                   F("abs") + "(0-3)", F("acos") + "(2)", F("asin") + "(1)", F("atan") + "(1e300)", F("tan") + "(1.5707963267948966)",
                   F("tanh") + "(100)", F("cosh") + "(1000)", F("sinh") + "(0-1000)", F("sin") + "(1e22)", F("cos") + "(0)"},
                  "");
         // log(0)*0 multiplies an infinity by zero and so gives NaN. These three values check how
         // the e format spells NaN and infinity.
         ShowEach(w, v.r, {F("sqrt") + "(0-1)", F("log") + "(0)", F("log") + "(0)*0"}, "e");
         ShowEach(w, v.i, {F("floor") + "(0-2.5)", F("mod") + "(0-9,4)", F("floor") + "(7.9)/2*2"}, "");
         // floor(1e12) is 1000000000000, which fits a long but not an int.
         ShowEach(w, v.n, {F("floor") + "(1e12)"}, "");
     },
     ""},
    {"CountChangedInItsLoop",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The count is j, which the body lowers by one on each pass, so the number of passes
         // shows whether the count is read once or at each test.
         w.Assign(V(v.j) + "=5").For(V(v.j), v.i, [&](Writer& body) {
             body.Display("i=" + V(v.i) + " j=" + V(v.j)).Assign(V(v.j) + "=" + V(v.j) + "-1");
         });
         // A For counter runs from 0 and keeps the value of its last pass. For example, For("2",
         // i) leaves i at 1.
         w.Display("after i=" + V(v.i) + " j=" + V(v.j));
         // The counter is a copy of the hidden index: changing it does not change the passes.
         w.For("3", v.i, [&](Writer& body) { body.Assign(V(v.i) + "=" + V(v.i) + "+10").Display("i=" + V(v.i)); });
         // A real count and a count of zero or below.
         w.Assign(V(v.r) + "=2.5").For(V(v.r), v.i, [&](Writer& body) { body.Display("real i=" + V(v.i)); });
         // A negative count gives no pass, so "never" must not print.
         w.For("0-3", v.i, [&](Writer& body) { body.Display("never"); });
         // The empty counter string writes a For with no visible counter, and its count of 0 gives
         // no pass.
         w.For("0", "", [&](Writer& body) { body.Display("never"); });
         // This shows what the loops that ran no pass left in i.
         w.Display("end i=" + V(v.i));
     },
     ""},
    {"BreakAndContinueInNestedLoops",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // Trace: at i=0 the first j=1 is greater than i and breaks, printing nothing. At i=1 it
         // prints 1,1, j=2 continues, and j=3 breaks. Rows 2 and 3 print 2,1, then 3,1 and 3,3.
         // Every row prints "row i" except row 1.
         w.For("4", v.i, [&](Writer& outer) {
             outer.Assign(V(v.j) + "=0").Loop(ORDER_WHILE, {R(V(v.j), LT, "4")}, 1, [&](Writer& inner) {
                 inner.Assign(V(v.j) + "=" + V(v.j) + "+1")
                     .If({R(V(v.j), EQ, "2")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                     .If({R(V(v.j), GT, V(v.i))}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                     .Display(V(v.i) + "," + V(v.j));
             });
             // This continue belongs to the For, so it skips only "row 1" and then goes on with
             // i=2.
             outer.If({R(V(v.i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); }).Display("row " + V(v.i));
         });
         // continue in a repeat loop goes to its test, as C's do-while does.
         w.Assign(V(v.j) + "=0").Loop(ORDER_REPEAT, {R(V(v.j), GE, "6")}, 1, [&](Writer& loop) {
             // j=1 and j=2 jump to the test j>=6 without printing, so the loop prints rep 3
             // through rep 6.
             loop.Assign(V(v.j) + "=" + V(v.j) + "+1")
                 .If({R(V(v.j), LT, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                 .Display("rep " + V(v.j));
         });
         // Repeat until a condition of four relations joined by OR.
         w.Assign(V(v.j) + "=0").Loop(ORDER_REPEAT, {R(V(v.j), EQ, "9"), R(V(v.j), GT, "20"), R(V(v.r), GT, "2.5"), "&%bf&%"}, 0,
                                      [&](Writer& loop) {
                                          // r becomes j/2.0 and so crosses 2.5 only at j=6, where
                                          // r=3.0. That r term is the first of the three readable
                                          // terms to hold, because j never reaches 9 or passes 20
                                          // before then.
                                          loop.Assign(V(v.j) + "=" + V(v.j) + "+1").Assign(V(v.r) + "=" + V(v.j) + "/2.0");
                                      });
         w.Display("j=" + V(v.j) + " r=" + V(v.r));
     },
     ""},
    {"GotoOutOfAndBackIntoLoops",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         w.Assign(V(v.j) + "=0").Display("top");
         // again is the "top" display, which the backward goto at the end jumps to.
         COrder* again = w.Last();
         // out is filled in while the nested builders below run, and its target can be set only
         // once the display after the loops exists.
         COrderJump* out = nullptr;
         w.For("3", v.i, [&](Writer& outer) {
             // Each pass that enters the inner loop ends with its break, so the inner body runs at
             // most once for each outer pass unless the goto leaves first.
             outer.Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& inner) {
                 inner.Assign(V(v.j) + "=" + V(v.j) + "+1").If({R(V(v.j), GT, "4")}, 1, [&](Writer& yes, Writer&) {
                     yes.Jump(JUMP_GOTO);
                     // Last() right after Jump is the jump figure just appended.
                     out = static_cast<COrderJump*>(yes.Last());
                 });
                 inner.Display("in " + V(v.i) + " " + V(v.j)).Jump(JUMP_BREAK);
             });
         });
         w.Display("left j=" + V(v.j));
         // The goto leaves both the while loop and the For for the "left" display.
         out->target = w.Last();
         // Jumping back to "top" runs the loops from their heads again, while j keeps growing
         // across the rounds until j reaches 8.
         w.If({R(V(v.j), LT, "8")}, 1, [&](Writer& yes, Writer&) { yes.Jump(JUMP_GOTO, again); });
         w.Display("done j=" + V(v.j));
     },
     ""},
    {"GotoIntoALoop",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The goto is written before its target, and its target is set once the For's body
         // exists.
         w.Assign(V(v.j) + "=2").Jump(JUMP_GOTO);
         auto* in = static_cast<COrderJump*>(w.Last());
         w.For("4", v.i, [&](Writer& body) {
             body.Display("pass i=" + V(v.i));
             // The target is the display inside the For, so the run enters the body without
             // passing through the loop's head.
             in->target = body.Last();
             body.Assign(V(v.j) + "=" + V(v.j) + "+1");
         });
         // This adds 2 each pass until j passes 8, starting from whatever the For left in j.
         w.Loop(ORDER_REPEAT, {R(V(v.j), GT, "8")}, 1, [&](Writer& body) {
             body.Assign(V(v.j) + "=" + V(v.j) + "+2").Display("rep j=" + V(v.j));
         });
         w.Display("end i=" + V(v.i) + " j=" + V(v.j));
     },
     ""},
    {"InputLinesOfEveryShape",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The 14 reads match the 14 int lines of the input, and the 12 reads below match the 12
         // real lines.
         for (int k = 0; k < 14; ++k) {
             w.Input(V(v.i), "int?").Display("i=" + V(v.i));
         }
         for (int k = 0; k < 12; ++k) {
             w.Input(V(v.r), "real?").Display("r=" + V(v.r) + " " + V(v.r, "e"));
         }
         // These two reads take "77" and then "2.75", the last line, which has no newline of its
         // own.
         w.Input(E(v.t, "4"), J("配列へ")).Input(E(v.u, "2"), "").Display(E(v.t, "4") + " " + E(v.u, "2"));
         // This reads past the last line of input.
         w.Input(V(v.i), "after the end").Display("i=" + V(v.i));
     },
     // int: blanks, signs, exponent, hex, text, empty, too large, tab, plus-minus, digits then text
     "  42\n+7\n-0\n1e3\n0x1F\ntwelve\n\n99999999999\n\t-13\n+-1\n12abc\n 2147483648\n-2147483649\n007\n"
     // real: exponent, hex float, inf, nan, comma, blanks, sign, leading point, text, tiny, huge
     "1.5e3\n0x1p4\ninf\n-nan\n3,25\n   -0.125  \n+.5\n.e1\nabc\n1e-400\n1e400\n-0\n"
     "77\n2.75"},
    {"InputLongerThanTheBuffer",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // Six reads cover four lines, because a line longer than one read takes spills into the
         // next read. 254 blanks plus "5" is exactly 255 bytes, while 255 blanks plus "6" is one
         // byte more.
         for (int k = 0; k < 6; ++k) {
             w.Input(V(v.i), "").Display("i=" + V(v.i));
         }
     },
     std::string(254, ' ') + "5\n" + std::string(255, ' ') + "6\n" + std::string(300, '9') + "\n8\n"},
    {"InputInCrLfAndMissingLastLine",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // The input has three lines that end in "\r\n", where the third is empty except for its
         // "\r", so the fourth read finds no line at all.
         w.Input(V(v.i), "").Input(V(v.r), "").Input(V(v.j), "").Input(V(v.s), "");
         w.Display(V(v.i) + " " + V(v.r) + " " + V(v.j) + " " + V(v.s));
     },
     "12\r\n2.5\r\n\r\n"},
    {"JapaneseNamesAndTexts",
     [](CTamar2Doc&, CRoutine& main, Writer& w, const Variables&) {
         const std::string sum = AddVariable(main, J("合計"), TYPE_INT);
         const std::string table = AddArray(main, J("表"), TYPE_REAL, 2);
         const std::string counter = AddVariable(main, J("ソ"), TYPE_INT);
         // The counter takes the values 0, 1 and 2, so sum ends at 3 and the element ends at
         // 3*1.5=4.5, shown with f2 as 4.50.
         w.Assign(V(sum) + "=0").For("3", counter, [&](Writer& body) {
             body.Assign(V(sum) + "=" + V(sum) + "+" + V(counter)).Assign(E(table, "1") + "=" + V(sum) + "*1.5");
         });
         // The text mixes full-width characters with a backslash, a percent sign and braces, which
         // must all print as written.
         w.Display(J("合計は") + V(sum) + J("です。表[1]＝") + E(table, "1", "f2") + J("　ソ\\表%ーマ{|}"));
         w.Input(V(sum), J("数を入れてください：100%\\n \"表\"")).Display(J("入力＝") + V(sum));
     },
     "  -3\n"},
    {"ArraysThroughNestedCalls",
     [](CTamar2Doc& document, CRoutine&, Writer& w, const Variables& v) {
         // fill(a) sets a[k] = k*k through set(a, k), a routine two calls deep.
         VariableTable setArguments;
         // set receives an int array of 5 under the id s1 and an int under the id s2.
         setArguments.Add(std::make_unique<CVariableArray>("b", TYPE_INT + TYPE_ARRAY_OFFSET, "", 5, "s1"));
         setArguments.Add(std::make_unique<CVariable>("k", TYPE_INT, "", "s2"));
         Writer(*document.AddRoutine(-1, "set", std::move(setArguments), ""))
             .Assign(E("s1", V("s2")) + "=" + V("s2") + "*" + V("s2"))
             .Assign(V("s2") + "=99");
         VariableTable fillArguments;
         fillArguments.Add(std::make_unique<CVariableArray>("a", TYPE_INT + TYPE_ARRAY_OFFSET, "", 5, "f1"));
         CRoutine& fill = *document.AddRoutine(-1, "fill", std::move(fillArguments), "");
         const std::string k = AddVariable(fill, "k", TYPE_INT);
         // Five calls fill a[0..4] with 0, 1, 4, 9, 16 through set, and then fill shows its
         // counter's last value, 4.
         Writer(fill).For("5", k, [&](Writer& body) { body.Plain(ORDER_CALL, "set(a,k)"); }).Display("k=" + V(k));
         const std::string fib = AddIntFunction(document, "fib");
         // fib returns a1 when a1<2 and otherwise recurses on a1-1 and a1-2, so fib(0)=0 and
         // fib(1)=fib(2)=1.
         Writer(*document.FindRoutine("fib")).If({R(V("a1"), LT, "2")}, 1, [&](Writer& yes, Writer& no) {
             yes.Assign(V(fib) + "=" + V("a1"));
             no.Assign(V(fib) + "=fib(" + V("a1") + "-1)+fib(" + V("a1") + "-2)");
         });
         // t is passed to fill as an array, so the five displays below show the squares that set
         // stored.
         w.Assign(V(v.i) + "=3").Plain(ORDER_CALL, "fill(t)");
         for (int k2 = 0; k2 < 5; ++k2) {
             w.Display(E(v.t, std::to_string(k2)));
         }
         // With i=3 this computes fib(15)+fib(1)*fib(2) = 610+1 = 611, and i stays 3.
         w.Assign(V(v.j) + "=fib(" + V(v.i) + "+12)+fib(1)*fib(2)").Display("fib=" + V(v.j) + " i=" + V(v.i));
     },
     ""},
    {"ModOfReals",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         w.Assign(V(v.r) + "=2.5");
         // The third case passes the real 2.5 through the variable r rather than as a literal.
         ShowEach(w, v.i, {F("mod") + "(7,2.5)", F("mod") + "(7.9,2)", F("mod") + "(17," + V(v.r) + ")", F("mod") + "(0-7.5,2)"}, "");
     },
     ""},
    {"RoutinesCallingEachOther",
     [](CTamar2Doc& document, CRoutine&, Writer& w, const Variables& v) {
         // show(int, long) calls half(real) with an int; the C program defines the routines
         // added last first, so half comes before show, which needs its prototype.
         VariableTable showArguments;
         showArguments.Add(std::make_unique<CVariable>("k", TYPE_INT, "", "s1"));
         showArguments.Add(std::make_unique<CVariable>("n", TYPE_LONG, "", "s2"));
         CRoutine& show = *document.AddRoutine(-1, "show", std::move(showArguments), "");
         const std::string y = AddVariable(show, "y", TYPE_REAL);
         // half takes a real, so the int s1 is converted when it is passed. show(7,n) gives y=3.5.
         Writer(show).Assign(V(y) + "=half(" + V("s1") + ")").Display("k=" + V("s1") + " n=" + V("s2") + " y=" + V(y));
         VariableTable halfArguments;
         halfArguments.Add(std::make_unique<CVariable>("x", TYPE_REAL, "", "h1"));
         CRoutine& half = *document.AddRoutine(TYPE_REAL, "half", std::move(halfArguments), "");
         // x is a real, so h1/2 is real division: half(3) is 1.5, not 1.
         Writer(half).Assign(V(half.FindVariableByName("retValue")->id) + "=" + V("h1") + "/2");
         // 5000000000 is out of int's range but fits the long parameter. In show(i+1, 3), i is
         // never assigned in this program, and 3 is widened to long.
         w.Assign(V(v.n) + "=5000000000").Plain(ORDER_CALL, "show(7,n)").Plain(ORDER_CALL, "show(i+1, 3)");
         // half(3)+half(n) is 1.5+2500000000, which gives 2500000001.5. The last call discards
         // half's result.
         w.Assign(V(v.r) + "=half(3)+half(" + V(v.n) + ")").Display(V(v.r)).Plain(ORDER_CALL, "half(1)");
     },
     ""},
    {"OperandsWithOutputInOrder",
     [](CTamar2Doc& document, CRoutine&, Writer& w, const Variables& v) {
         // say(k) prints k and returns it: the order of the lines is the order in which the
         // operands of each operator are evaluated.
         const std::string said = AddIntFunction(document, "say");
         // say prints its argument before it returns it, so each operand leaves a line in the
         // output.
         Writer(*document.FindRoutine("say")).Display("say " + V("a1")).Assign(V(said) + "=" + V("a1"));
         // The values come to i=1+5=6 and j=4*6-7/2=24-3=21.
         w.Assign(V(v.i) + "=say(1)+say(5)").Assign(V(v.j) + "=say(4)*say(6)-say(7)/say(2)");
         // The values come to r=1+4.5=5.5 and n=8-9=-1.
         w.Assign(V(v.r) + "=say(2)/2.0+say(3)*1.5").Assign(V(v.n) + "=say(8)-say(9)");
         w.Display(V(v.i) + " " + V(v.j) + " " + V(v.r) + " " + V(v.n));
     },
     ""},
    {"DeepRecursion",
     [](CTamar2Doc& document, CRoutine&, Writer& w, const Variables& v) {
         const std::string sum = AddIntFunction(document, "sum");
         // This makes one call per level: sum(9990) goes 9991 calls deep and returns 9990*9991/2 =
         // 49905045, which fits an int.
         Writer(*document.FindRoutine("sum")).If({R(V("a1"), GT, "0")}, 1, [&](Writer& yes, Writer& no) {
             yes.Assign(V(sum) + "=" + V("a1") + "+sum(" + V("a1") + "-1)");
             no.Assign(V(sum) + "=0");
         });
         w.Input(V(v.i), "").Assign(V(v.j) + "=sum(" + V(v.i) + ")").Display(V(v.j));
     },
     "9990\n"},
    {"RealArithmeticPrinted",
     [](CTamar2Doc&, CRoutine&, Writer& w, const Variables& v) {
         // 0.1+0.2 prints as 0.30000000000000004. 1e16+1 rounds back to 1e16. 5e-324/2 rounds to
         // 0. 9007199254740993, which is 2^53+1, becomes 9007199254740992. 1e-320 is subnormal.
         ShowEach(w, v.r, {"0.1+0.2", "1e308*10", "0-1e308*10", "1.0/0", "0-1.0/0", "0.0/0", "1e-320", "0.1*3-0.3", "1e16+1",
                           "5e-324/2", "9007199254740993"},
                  "");
         ShowEach(w, v.r, {"1.0/0", "0.0/0", "123.456", "0-0.0"}, "f2");
         ShowEach(w, v.r, {"1.0/0", "1e-5", "0-123.456"}, "e");
         // Adding 0.1 ten times gives 0.9999999999999999, not 1. The counter string is empty
         // because no counter is needed.
         w.Assign(V(v.r) + "=0.1").Assign(V(v.s) + "=0").For("10", "", [&](Writer& body) { body.Assign(V(v.s) + "=" + V(v.s) + "+" + V(v.r)); });
         // The sum from the loop above differs from 1, so the comparison takes the "not equal"
         // branch, while f9 below rounds it to 1.000000000.
         w.If({R(V(v.s), EQ, "1")}, 1, [](Writer& yes, Writer& no) {
             yes.Display("equal");
             no.Display("not equal");
         });
         w.Display(V(v.s, "f9"));
     },
     ""},
};

class LearnerPrograms : public ::testing::TestWithParam<LearnerProgram> {};

TEST_P(LearnerPrograms, PrintWhatTheCProgramPrints) {
    const SampleProgram sample = SampleOf(GetParam());
    CTamar2Doc document;
    sample.build(document);
    StringIo io(sample.input);
    interp::Interpreter interpreter(document, io);
    // An empty refusal means the interpreter accepted the program before running any of it.
    ASSERT_EQ(cp932::ToUtf8(interpreter.Refusal()), "");
    const interp::RunStatus status = interpreter.Continue();
    ASSERT_EQ(status, interp::RunStatus::Finished) << cp932::ToUtf8(interpreter.FaultMessage());
    // The C reference is built only after the interpreter has run, so a missing gcc still leaves
    // the interpreter checked for finishing without a fault.
    const std::optional<std::string> reference = CReferenceOutput(sample);
    if (!reference) {
        GTEST_SKIP() << "gcc is not installed (scripts/setup.sh installs it)";
    }
    EXPECT_EQ(cp932::ToUtf8(io.output), *reference);
}

// gtest requires each generated name to be unique and made only of letters, digits and
// underscores, which every name in kPrograms is.
INSTANTIATE_TEST_SUITE_P(Learner, LearnerPrograms, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<LearnerProgram>& info) { return info.param.name; });

}  // namespace
