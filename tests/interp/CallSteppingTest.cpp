// Stepping across calls: a step on a call enters the routine and pauses before its first
// figure, a step on a routine's end returns to the caller, a function called inside an
// expression pauses there too and the expression goes on with its value; breakpoints, the
// instruction limit and a stop work inside called routines as they do in main.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "StringIo.h"
#include "codegen/ChainWriter.h"
#include "flow/FlowProgram.h"
#include "interp/Interpreter.h"

namespace {

using namespace chain;
using interp::RunStatus;

// main with an int x and the body given, and the routines it calls: hyouji(a) prints a;
// nibai(a) returns a*2 in two figures; kaijou(a) is the factorial, calling itself;
// kowasu(a) divides by a; mugen(a) never returns; yomu(a) reads a number and returns it.
struct CallProgram {
    using Body = std::function<void(Writer&, const std::string& x)>;

    // The document holds main and six routines. Each routine's int argument a has the id "a1", so
    // V("a1") names that routine's own a.
    CTamar2Doc document;
    // These figures are taken while building, for use as breakpoints or as the expected fault
    // position. They point into document and are valid as long as the program lives.
    const COrder* nibaiFirst = nullptr;
    const COrder* division = nullptr;
    const COrder* endlessBody = nullptr;

    explicit CallProgram(const Body& body) {
        CRoutine& main = NewMain(document, "calls");
        Writer(AddRoutine(-1, "hyouji")).Display("a=" + V("a1"));
        Writer doubling(AddRoutine(TYPE_INT, "nibai"));
        doubling.Assign(V("a1") + "=" + V("a1") + "*2");
        // nibaiFirst is the "a=a*2" figure, the first one nibai runs.
        nibaiFirst = doubling.Last();
        doubling.Assign(Result("nibai") + "=" + V("a1"));
        Writer(AddRoutine(TYPE_INT, "kaijou")).If({R(V("a1"), GT, "1")}, 1, [&](Writer& yes, Writer& no) {
            yes.Assign(Result("kaijou") + "=" + V("a1") + "*kaijou(" + V("a1") + "-1)");
            no.Assign(Result("kaijou") + "=1");
        });
        Writer breaking(AddRoutine(TYPE_INT, "kowasu"));
        division = breaking.Assign(Result("kowasu") + "=10/" + V("a1")).Last();
        // The loop condition never turns false. Its body leaves a unchanged and only gives a
        // figure where a breakpoint can stop.
        Writer(AddRoutine(-1, "mugen")).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& loop) {
            endlessBody = loop.Assign(V("a1") + "=" + V("a1") + "+1-1").Last();
        });
        Writer input(AddRoutine(TYPE_INT, "yomu"));
        input.Input(Result("yomu"), "n?");
        // x is added only after all the routines exist. The body then gets x's id and writes
        // main's figures.
        const std::string x = AddVariable(main, "x", TYPE_INT);
        Writer w(main);
        body(w, x);
    }

    // -1 is passed for hyouji and mugen, the two routines that never assign a result.
    CRoutine& AddRoutine(int type, const std::string& name) {
        VariableTable arguments;
        arguments.Add(std::make_unique<CVariable>("a", TYPE_INT, "", "a1"));
        return *document.AddRoutine(type, name, std::move(arguments), "");
    }

    // Result gives the item of the routine's retValue variable, which is the target for its return
    // value.
    std::string Result(const std::string& routine) {
        return V(document.FindRoutine(routine)->FindVariableByName("retValue")->id);
    }
};

// Where the run stands, as "routine: figure"; "-" once it has ended.
std::string Where(const interp::Interpreter& interpreter) {
    const COrder* node = interpreter.CurrentNode();
    const CRoutine* routine = interpreter.CurrentRoutine();
    // Once the run has ended, there is no node or no routine, and "-" stands for that.
    if (node == nullptr || routine == nullptr) {
        return "-";
    }
    // The text is converted to UTF-8 so that it can be compared with the UTF-8 literals of the
    // cases.
    return routine->name + ": " + cp932::ToUtf8(flow::FlowProgram::FigureText(*routine, *node));
}

// Only the running routine's variables are listed, so a caller's variable reads as "(none)" while
// a callee runs.
std::string Value(const interp::Interpreter& interpreter, const std::string& name) {
    for (const interp::VariableValue& variable : interpreter.Variables()) {
        if (variable.name == name) {
            return variable.values.front();
        }
    }
    return "(none)";
}

TEST(CallStepping, StepsEnterCalledRoutinesAndComeBack) {
    struct Case {
        const char* what;
        CallProgram::Body body;
        std::vector<std::string> visited;  // where each step pauses, from the start
        std::string output;
    };
    // The first entry is where the run stands before any step, and each Paused step adds one more.
    // In "two calls", stepping past nibai's return goes straight into the second call, and main
    // resumes at its next figure with x already 1*2+5*2=12. In the recursion case, kaijou(2)
    // enters kaijou(1), whose condition fails, so the result is 2*1=2.
    const std::vector<Case> cases = {
        {"a call figure",
         [](Writer& w, const std::string& x) { w.Assign(V(x) + "=4").Plain(ORDER_CALL, "hyouji(x)").Display("x=" + V(x)); },
         {"main: x=4", "main: hyouji(x)", "hyouji: a=a", "hyouji: 呼ばれた所へ帰ります", "main: x=x", "main: ここで止まります"},
         "a=4\nx=4\n"},
        {"two calls in one expression",
         [](Writer& w, const std::string& x) { w.Assign(V(x) + "=nibai(1)+nibai(5)").Display("x=" + V(x)); },
         {"main: x=nibai(1)+nibai(5)", "nibai: a=a*2", "nibai: retValue=a", "nibai: retValue の内容を持って帰ります", "nibai: a=a*2",
          "nibai: retValue=a", "nibai: retValue の内容を持って帰ります", "main: x=x", "main: ここで止まります"},
         "x=12\n"},
        {"recursion",
         [](Writer& w, const std::string& x) { w.Assign(V(x) + "=kaijou(2)").Display("x=" + V(x)); },
         {"main: x=kaijou(2)", "kaijou: もし、a が 1より大きい時", "kaijou: retValue=a*kaijou(a-1)", "kaijou: もし、a が 1より大きい時", "kaijou: retValue=1",
          "kaijou: retValue の内容を持って帰ります", "kaijou: retValue の内容を持って帰ります", "main: x=x", "main: ここで止まります"},
         "x=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallProgram program(c.body);
        StringIo io;
        interp::Interpreter interpreter(program.document, io);
        std::vector<std::string> visited{Where(interpreter)};
        RunStatus status;
        while ((status = interpreter.Step()) == RunStatus::Paused) {
            visited.push_back(Where(interpreter));
        }
        EXPECT_EQ(status, RunStatus::Finished) << cp932::ToUtf8(interpreter.FaultMessage());
        EXPECT_EQ(visited, c.visited);
        // The step that returns Finished also runs a figure, so each visited entry counts as one
        // instruction. A main figure with two calls in it still counts once, which gives nine
        // entries and nine instructions.
        EXPECT_EQ(interpreter.ExecutedInstructions(), c.visited.size());
        EXPECT_EQ(Where(interpreter), "-");
        EXPECT_EQ(io.output, c.output);
    }
}

TEST(CallStepping, TheVariablesAndChangesShownAreThoseOfTheRoutineRunning) {
    CallProgram program([](Writer& w, const std::string& x) { w.Assign(V(x) + "=nibai(3)+1").Display("x=" + V(x)); });
    StringIo io;
    interp::Interpreter interpreter(program.document, io);
    // The first step runs no figure of nibai yet, so no change is reported.
    interpreter.Step();  // into nibai
    EXPECT_EQ(Value(interpreter, "a"), "3");
    EXPECT_EQ(Value(interpreter, "x"), "(none)");
    EXPECT_TRUE(interpreter.LastChanges().empty());  // nothing of the call's own yet
    interpreter.Step();
    ASSERT_EQ(interpreter.LastChanges().size(), 1u);
    EXPECT_EQ(interpreter.LastChanges()[0].name, "a");
    EXPECT_EQ(interpreter.LastChanges()[0].value, "6");
    // "retValue=a" runs here, and the next step runs the return, which lets main store x = 6 + 1 =
    // 7. Only that change of the caller is reported.
    interpreter.Step();
    interpreter.Step();  // nibai's end: back in main, where the rest of the expression stored x
    EXPECT_EQ(Where(interpreter), "main: x=x");
    EXPECT_EQ(Value(interpreter, "x"), "7");
    ASSERT_EQ(interpreter.LastChanges().size(), 1u);
    EXPECT_EQ(interpreter.LastChanges()[0].name, "x");
}

TEST(CallStepping, BreakpointsAndTheLimitWorkInsideCalls) {
    CallProgram program([](Writer& w, const std::string& x) {
        w.Assign(V(x) + "=nibai(1)").Assign(V(x) + "=nibai(" + V(x) + "+3)").Display("x=" + V(x));
    });
    StringIo io;
    interp::Interpreter interpreter(program.document, io);
    interpreter.SetBreakpoints({program.nibaiFirst});
    // The breakpoint pauses before nibaiFirst runs, so a still holds the argument 1.
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    EXPECT_EQ(Value(interpreter, "a"), "1");
    EXPECT_EQ(interpreter.Continue(), RunStatus::Breakpoint);  // the second call
    EXPECT_EQ(Value(interpreter, "a"), "5");
    // Five instructions have run: the first assignment, a=a*2, retValue=a, the return, and the
    // second assignment, which entered nibai with a = 2 + 3 = 5.
    EXPECT_EQ(interpreter.ExecutedInstructions(), 5u);
    interpreter.SetBreakpoints({});
    // Continue(2) runs a=a*2 and retValue=a. The return, the display and the end then make ten in
    // total, and x = 5 * 2 = 10.
    EXPECT_EQ(interpreter.Continue(2), RunStatus::Paused);  // the callee's figures count
    EXPECT_EQ(Where(interpreter), "nibai: retValue の内容を持って帰ります");
    EXPECT_EQ(interpreter.Continue(), RunStatus::Finished);
    EXPECT_EQ(interpreter.ExecutedInstructions(), 10u);
    EXPECT_EQ(io.output, "x=10\n");
}

TEST(CallStepping, AFaultInsideASteppedCallEndsTheRunThere) {
    CallProgram program([](Writer& w, const std::string& x) { w.Assign(V(x) + "=kowasu(0)").Display("not reached"); });
    StringIo io;
    interp::Interpreter interpreter(program.document, io);
    EXPECT_EQ(interpreter.Step(), RunStatus::Paused);
    // The first step enters kowasu and pauses before 10/0.
    EXPECT_EQ(interpreter.CurrentNode(), program.division);
    EXPECT_EQ(interpreter.Step(), RunStatus::Faulted);
    EXPECT_EQ(interpreter.FaultNode(), program.division);
    EXPECT_EQ(interpreter.CurrentRoutine()->name, "main");  // the call is unwound
    // After a fault the run stays faulted, and the display after the call never runs.
    EXPECT_EQ(interpreter.Step(), RunStatus::Faulted);
    EXPECT_EQ(io.output, "");
}

TEST(CallStepping, AnEndlessLoopInsideACallIsHeldByTheLimitAndEndedByAStop) {
    CallProgram program([](Writer& w, const std::string&) { w.Plain(ORDER_CALL, "mugen(1)"); });
    StringIo io;
    interp::Interpreter interpreter(program.document, io);
    EXPECT_EQ(interpreter.Continue(1000), RunStatus::Paused);
    EXPECT_EQ(interpreter.CurrentRoutine()->name, "mugen");
    EXPECT_EQ(interpreter.ExecutedInstructions(), 1000u);
    // Continue with no limit would run forever in mugen. The other thread calls RequestStop while
    // Continue is running, and the sleep only gives Continue time to start.
    std::thread stopper([&interpreter] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        interpreter.RequestStop();
    });
    EXPECT_EQ(interpreter.Continue(), RunStatus::Stopped);
    stopper.join();
    // A stopped run has no current node.
    EXPECT_EQ(interpreter.CurrentNode(), nullptr);
}

TEST(CallStepping, AnInterpreterPausedInsideACallCanGo) {
    CallProgram program([](Writer& w, const std::string&) { w.Plain(ORDER_CALL, "mugen(1)"); });
    StringIo io;
    {
        interp::Interpreter interpreter(program.document, io);
        interpreter.SetBreakpoints({program.endlessBody});
        ASSERT_EQ(interpreter.Continue(), RunStatus::Breakpoint);
    }  // the program thread ends with it; a hang or crash here fails the test
    interp::Interpreter unstarted(program.document, io);
}

TEST(CallStepping, WhileTheProgramWaitsForALineTheInputFigureIsCurrent) {
    class WatchingIo : public StringIo {
    public:
        WatchingIo() : StringIo("7\n") {}
        std::optional<std::string> ReadLine() override {
            // From another thread, as the window asks while the program waits.
            std::thread([this] { seen = Where(*interpreter); }).join();
            return StringIo::ReadLine();
        }
        const interp::Interpreter* interpreter = nullptr;
        std::string seen;
    };
    CallProgram program([](Writer& w, const std::string& x) { w.Assign(V(x) + "=yomu(0)+1").Display("x=" + V(x)); });
    WatchingIo io;
    interp::Interpreter interpreter(program.document, io);
    // The interpreter takes io when it is constructed, so the pointer can only be set afterwards.
    // It is in place before Continue makes any read.
    io.interpreter = &interpreter;
    EXPECT_EQ(interpreter.Continue(), RunStatus::Finished);
    // While the program waits for a line, the current figure is yomu's input figure, shown by its
    // target.
    EXPECT_EQ(io.seen, "yomu: retValue");
    EXPECT_EQ(io.output, "n?\nx=8\n");
}

}  // namespace
