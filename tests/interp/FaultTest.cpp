// What C leaves undefined stops the run: an index outside its array, an integer division by
// zero, an int (or long) overflow, a real too large for the integer it is converted to. Each
// small program stops at its figure with a message naming the figure and the values, after
// printing what came before.

#include <gtest/gtest.h>

#include "StringIo.h"
#include "codegen/ChainWriter.h"
#include "interp/Interpreter.h"

namespace {

using namespace chain;

// A program that faults, with its gtest name and the exact message expected.
struct FaultCase {
    std::string name;
    // Writes the program after its variables; returns the figure that faults.
    std::function<COrder*(Writer&, const std::map<std::string, std::string>&)> write;
    std::string message;  // UTF-8
};

// Lets gtest show a failing case by its name instead of by the bytes of its function object.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, StopsAtTheFigureNamingTheValues) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "fault");
    document.japaneseConditions = 0;
    // The cases build expressions from variable ids, which differ from the names shown in the
    // messages. Keying the ids by those names keeps each case short.
    const std::map<std::string, std::string> ids = {
        {"x", AddVariable(main, "x", TYPE_INT)},  {"y", AddVariable(main, "y", TYPE_INT)},
        {"n", AddVariable(main, "n", TYPE_LONG)}, {"r", AddVariable(main, "r", TYPE_REAL)},
        {"t", AddArray(main, "t", TYPE_INT, 5)},
    };
    Writer writer(main);
    // "start" before the faulting figure and "not reached" after it check two things: output
    // written before the fault is kept, and nothing after the fault runs.
    writer.Display("start");
    const COrder* faulting = GetParam().write(writer, ids);
    writer.Display("not reached");
    StringIo io;
    interp::Interpreter interpreter(document, io);
    ASSERT_EQ(interpreter.Continue(), interp::RunStatus::Faulted);
    EXPECT_EQ(cp932::ToUtf8(interpreter.FaultMessage()), GetParam().message);
    EXPECT_EQ(interpreter.FaultNode(), faulting);
    EXPECT_EQ(io.output, "start\n");
    // Once faulted, a further Step does not resume past the figure.
    EXPECT_EQ(interpreter.Step(), interp::RunStatus::Faulted);  // the run stays stopped
}

using Ids = std::map<std::string, std::string>;

// Each case's first assignment sets a value that the next figure overflows or misuses; y keeps 0.
// 9223372036854775807 is the largest long. In RealShownAsAnInteger, the "d" format converts -3e9
// to int, below int's smallest value.
const std::vector<FaultCase> kFaults = {
    {"IndexAboveTheArray",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=7").Assign(E(v.at("t"), V(v.at("x"))) + "=1").Last(); },
     "配列 t の添字 7 は範囲 0～4 の外です（図形: t[x]=1）"},
    {"NegativeIndexInADisplay",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=0-1").Display("v=" + E(v.at("t"), V(v.at("x")))).Last(); },
     "配列 t の添字 -1 は範囲 0～4 の外です（図形: v=t[x]）"},
    {"IndexInACondition",
     [](Writer& w, const Ids& v) {
         // The If's last node is its join, whose owner is the branch figure. The condition, and so
         // the index fault, belongs to that figure.
         w.If({R(E(v.at("t"), "5"), GT, "0")}, 1, [](Writer& yes, Writer&) { yes.Display("yes"); });
         return static_cast<COrderJoin*>(w.Last())->owner;
     },
     "配列 t の添字 5 は範囲 0～4 の外です（図形: もし、t[5]＞0 の時）"},
    {"DivisionByZero",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=7/" + V(v.at("y"))).Last(); },
     "整数の 0 による割り算です（図形: x=7/y）"},
    {"RemainderByZero",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=" + F("mod") + "(7," + V(v.at("y")) + ")").Last(); },
     "整数の 0 による割り算です（図形: x=mod(7,y)）"},
    {"CountByZero",
     [](Writer& w, const Ids& v) {
         // The loop's last node is its end. The count 10/y is reckoned at the head, which the
         // fault must name.
         w.For("10/" + V(v.at("y")), v.at("x"), [](Writer& body) { body.Display("pass"); });
         return static_cast<COrderLoopEnd*>(w.Last())->head;
     },
     "整数の 0 による割り算です（図形: 10/y 回繰り返し）"},
    {"SumPastInt",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=2147483647").Assign(V(v.at("x")) + "=" + V(v.at("x")) + "+1").Last(); },
     "整数の範囲を超えました: 2147483647 + 1（図形: x=x+1）"},
    {"ProductPastInt",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=65536*65536").Last(); },
     "整数の範囲を超えました: 65536 * 65536（図形: x=65536*65536）"},
    {"SmallestIntOverMinusOne",
     [](Writer& w, const Ids& v) {
         // The smallest int is written as -2147483647-1 because 2147483648 alone reads as a long.
         // Dividing -2147483648 by -1 gives 2147483648, one past int's largest value.
         return w.Assign(V(v.at("x")) + "=-2147483647-1").Assign(V(v.at("y")) + "=" + V(v.at("x")) + "/(-1)").Last();
     },
     "整数の範囲を超えました: -2147483648 / -1（図形: y=x/(-1)）"},
    {"NegatedSmallestInt",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("x")) + "=-2147483647-1").Assign(V(v.at("y")) + "=-" + V(v.at("x"))).Last(); },
     "整数の範囲を超えました: -(-2147483648)（図形: y=-x）"},
    {"SumPastLong",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("n")) + "=9223372036854775807").Assign(V(v.at("n")) + "=" + V(v.at("n")) + "+1").Last(); },
     "整数の範囲を超えました: 9223372036854775807 + 1（図形: n=n+1）"},
    {"RealTooLargeForAnInt",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("r")) + "=1e10").Assign(V(v.at("x")) + "=" + V(v.at("r"))).Last(); },
     "整数の範囲を超えました: 1e+10 を int にする変換（図形: x=r）"},
    {"RealShownAsAnInteger",
     [](Writer& w, const Ids& v) { return w.Assign(V(v.at("r")) + "=-3e9").Display("r=" + V(v.at("r"), "d")).Last(); },
     "整数の範囲を超えました: -3e+09 を int にする変換（図形: r=r）"},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Programs, Fault, ::testing::ValuesIn(kFaults), [](const auto& info) { return info.param.name; });

}  // namespace
