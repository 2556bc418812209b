// Running a program a figure at a time: Step runs one figure (a loop head's test is one),
// Continue runs to a breakpoint, the end, a limit or a stop; the variables and what the
// last figure changed are there to show; input is read as the C program reads it.

#include <gtest/gtest.h>

#include <thread>

#include "StringIo.h"
#include "codegen/ChainWriter.h"
#include "interp/Interpreter.h"

namespace {

using namespace chain;
using interp::RunStatus;

class Stepping : public ::testing::Test {
protected:
    // main refers into document, so document must be declared before main in order to be
    // constructed first.
    Stepping() : main(NewMain(document, "stepping")) {
        // The fixture keeps the ids that AddVariable returns, and tests pass them to V and E.
        x = AddVariable(main, "x", TYPE_INT);
        i = AddVariable(main, "i", TYPE_INT);
        t = AddArray(main, "t", TYPE_INT, 3);
        r = AddVariable(main, "r", TYPE_REAL);
    }

    CTamar2Doc document;
    CRoutine& main;
    std::string x, i, t, r;
};

TEST_F(Stepping, EachStepRunsOneFigure) {
    Writer w(main);
    w.Assign(V(x) + "=1");
    COrder* assign = w.Last();
    // Two passes store t[i]=x+i, so t ends as {1, 2, 0}.
    w.For("2", i, [&](Writer& body) { body.Assign(E(t, V(i)) + "=" + V(x) + "+" + V(i)); });
    auto* loopEnd = static_cast<COrderLoopEnd*>(w.Last());
    // The figure after the loop head is the first figure of the body.
    COrder* assignElement = loopEnd->head->next;
    // end is the figure after the loop end. It is the last figure visited before CurrentNode
    // becomes null.
    COrder* end = w.Last()->next;
    StringIo io;
    interp::Interpreter interpreter(document, io);
    std::vector<const COrder*> visited;
    RunStatus status = RunStatus::Paused;
    while (status == RunStatus::Paused) {
        visited.push_back(interpreter.CurrentNode());
        status = interpreter.Step();
    }
    EXPECT_EQ(status, RunStatus::Finished);
    // The head's test runs three times for two passes: twice to enter the body and once to leave
    // the loop.
    const std::vector<const COrder*> expected = {assign,        loopEnd->head, assignElement, loopEnd,       loopEnd->head,
                                                 assignElement, loopEnd,       loopEnd->head, end};
    EXPECT_EQ(visited, expected);
    // Each Step counts as one executed instruction, so this equals the 9 figures visited.
    EXPECT_EQ(interpreter.ExecutedInstructions(), expected.size());
    EXPECT_EQ(interpreter.CurrentNode(), nullptr);
    // Stepping after the end changes nothing and reports Finished again.
    EXPECT_EQ(interpreter.Step(), RunStatus::Finished);

    const std::vector<interp::VariableValue> variables = interpreter.Variables();
    // The hidden index that the For keeps counts as a fifth variable.
    ASSERT_EQ(variables.size(), 5u);  // x, i, t, r and the loop's index
    EXPECT_EQ(variables[0].name, "x");
    EXPECT_EQ(variables[0].values, std::vector<std::string>{"1"});
    EXPECT_EQ(variables[1].values, std::vector<std::string>{"1"});  // the counter keeps the last pass
    EXPECT_EQ(variables[2].type, TYPE_INT + TYPE_ARRAY_OFFSET);
    EXPECT_EQ(variables[2].values, (std::vector<std::string>{"1", "2", "0"}));
    // r was never assigned, so it shows as 0.
    EXPECT_EQ(variables[3].values, std::vector<std::string>{"0"});
}

TEST_F(Stepping, LastChangesAreWhatTheFigureStored) {
    Writer(main).Assign(V(r) + "=2.5").Assign(E(t, "1") + "=7").Display("x");
    StringIo io;
    interp::Interpreter interpreter(document, io);
    interpreter.Step();
    // Each Step replaces LastChanges with what that figure stored. An array element is named with
    // its index, as in t[1].
    ASSERT_EQ(interpreter.LastChanges().size(), 1u);
    EXPECT_EQ(interpreter.LastChanges()[0].name, "r");
    EXPECT_EQ(interpreter.LastChanges()[0].value, "2.5");
    interpreter.Step();
    ASSERT_EQ(interpreter.LastChanges().size(), 1u);
    EXPECT_EQ(interpreter.LastChanges()[0].name, "t[1]");
    EXPECT_EQ(interpreter.LastChanges()[0].value, "7");
    interpreter.Step();
    // A display stores nothing, so the list is empty.
    EXPECT_TRUE(interpreter.LastChanges().empty());
}

TEST_F(Stepping, ContinueStopsBeforeBreakpointsLimitsAndAtStops) {
    Writer w(main);
    w.Assign(V(x) + "=0");
    w.Loop(ORDER_WHILE, {R(V(x), LT, "1000")}, 1, [&](Writer& body) { body.Assign(V(x) + "=" + V(x) + "+1"); });
    COrder* increment = static_cast<COrderLoopEnd*>(w.Last())->head->next;
    w.Display("x=" + V(x));
    StringIo io;
    interp::Interpreter interpreter(document, io);
    // The breakpoint sits on the increment inside the while body.
    interpreter.SetBreakpoints({increment});
    // Continue stops before the breakpoint's figure, so x is still 0 here.
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    EXPECT_EQ(interpreter.CurrentNode(), increment);
    // Continuing from the breakpoint runs it, and stops before it on the next pass.
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    EXPECT_EQ(interpreter.Variables()[0].values[0], "1");
    interpreter.SetBreakpoints({});
    const std::uint64_t before = interpreter.ExecutedInstructions();
    // A limit of 10 runs exactly 10 figures and then pauses rather than finishing.
    EXPECT_EQ(interpreter.Continue(10), RunStatus::Paused);
    EXPECT_EQ(interpreter.ExecutedInstructions(), before + 10);
    EXPECT_EQ(interpreter.Continue(), RunStatus::Finished);
    // The loop stops when x reaches 1000, so only the final display is printed.
    EXPECT_EQ(io.output, "x=1000\n");
}

TEST_F(Stepping, ABreakpointOnTheFirstFigureHoldsTheFirstContinue) {
    Writer w(main);
    w.For("2", i, [&](Writer& body) { body.Display("pass"); });
    const COrder* head = static_cast<COrderLoopEnd*>(w.Last())->head;
    StringIo io;
    interp::Interpreter interpreter(document, io);
    // The loop head is the first figure, because nothing comes before the For.
    interpreter.SetBreakpoints({head});
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    EXPECT_EQ(interpreter.CurrentNode(), head);
    EXPECT_EQ(interpreter.ExecutedInstructions(), 0u);
    // The second Continue runs the head, the display and the loop end, and then stops at the head
    // again.
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    EXPECT_EQ(io.output, "pass\n");
}

TEST_F(Stepping, RequestStopEndsARunningLoopFromAnotherThread) {
    // The body's x+1-1 leaves x unchanged, so no figure here ends the loop.
    Writer(main).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& body) { body.Assign(V(x) + "=" + V(x) + "+1-1"); });
    StringIo io;
    interp::Interpreter interpreter(document, io);
    // The thread asks for the stop after 20 ms while Continue is running.
    std::thread stopper([&interpreter] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        interpreter.RequestStop();
    });
    EXPECT_EQ(interpreter.Continue(), RunStatus::Stopped);
    // The thread must be joined before its std::thread object is destroyed, or std::terminate is
    // called.
    stopper.join();
    EXPECT_EQ(interpreter.CurrentNode(), nullptr);
    // After a stop there is no current figure, and further steps keep reporting Stopped.
    EXPECT_EQ(interpreter.Step(), RunStatus::Stopped);
}

TEST_F(Stepping, InputIsReadAsTheCProgramReadsIt) {
    Writer(main)
        .Input(V(x), "x?")
        .Input(V(r), "r?")
        .Input(V(x), "again")
        .Display("x=" + V(x) + " r=" + V(r, "f2"))
        .Input(V(x), "none")
        .Display("x=" + V(x));
    // A line of 258 bytes: its first 255 go to the first read (12345), the rest to the next.
    const std::string longLine = std::string(250, ' ') + "12345678";
    // The reads go as follows. The first 255 bytes give x=12345, the rest of that line gives
    // r=678, "2.5e1kg" gives x=2 for an int, and the read past the end leaves x at 0.
    StringIo io(longLine + "\n2.5e1kg\n");
    interp::Interpreter interpreter(document, io);
    EXPECT_EQ(interpreter.Continue(), RunStatus::Finished);
    EXPECT_EQ(io.output, "x?\nr?\nagain\nx=2 r= +678.00\nnone\nx=0\n");
}

TEST_F(Stepping, AReadStoppedMeanwhileEndsTheRun) {
    class StoppingIo : public StringIo {
    public:
        // This is set after the interpreter is made, because the interpreter is built on this io.
        interp::Interpreter* interpreter = nullptr;
        std::optional<std::string> ReadLine() override {
            // The stop is requested during the read, and the read then reports no line, as if the
            // input had ended.
            interpreter->RequestStop();
            return std::nullopt;
        }
    };
    Writer(main).Input(V(x), "x?").Display("not reached");
    StoppingIo io;
    interp::Interpreter interpreter(document, io);
    io.interpreter = &interpreter;
    EXPECT_EQ(interpreter.Continue(), RunStatus::Stopped);
    // The prompt is written before the read, and the display after the read never runs.
    EXPECT_EQ(io.output, "x?\n");
}

}  // namespace
