// The interpreter against the compiled C program: a numeric loop of 10 million
// instructions (a counted loop of 1,000,000 passes over eight assignments: with the loop's
// test and its end, ten figures a pass) run by the interpreter to its end, and the C
// program the C generator writes for it run by tcc -run as the runner runs it (compiling
// included), in the same run:
//   Interpret           the interpreter, no breakpoints
//   InterpretBreakpoints the same with breakpoints on figures after the loop that never run
//   TccRun              tcc -run of the generated C (left out when tcc is missing)
//
//   interp_bench --benchmark_format=json > run.json
//   bench/interp_ratios.py run.json
//
// The ratios to check: Interpret against TccRun (at most 30), and InterpretBreakpoints
// against Interpret (breakpoints elsewhere cost nothing measurable).

#include <benchmark/benchmark.h>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "interp/Interpreter.h"
#include "model/CTamar2Doc.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

using namespace chain;

class NullIo : public interp::ProgramIo {
public:
    void Write(std::string_view text) override { printed += text; }
    std::optional<std::string> ReadLine() override { return std::nullopt; }
    std::string printed;
};

struct LoopProgram {
    CTamar2Doc document;
    std::unordered_set<const COrder*> unreached;  // figures after the loop that never run

    LoopProgram() {
        CRoutine& main = NewMain(document, "loop");
        const std::string i = AddVariable(main, "i", TYPE_INT);
        const std::string a = AddVariable(main, "a", TYPE_INT);
        const std::string b = AddVariable(main, "b", TYPE_INT);
        const std::string c = AddVariable(main, "c", TYPE_INT);
        const std::string d = AddVariable(main, "d", TYPE_INT);
        const std::string s = AddVariable(main, "s", TYPE_INT);
        const std::string r = AddVariable(main, "r", TYPE_REAL);
        Writer w(main);
        w.For("1000000", i, [&](Writer& body) {
            body.Assign(V(a) + "=" + F("mod") + "(" + V(i) + ",1000)")
                .Assign(V(b) + "=" + V(a) + "*3+7")
                .Assign(V(c) + "=" + V(b) + "/2-" + V(a))
                .Assign(V(s) + "=" + V(s) + "+" + V(c))
                .Assign(V(s) + "=" + F("mod") + "(" + V(s) + ",100000)")
                .Assign(V(r) + "=" + V(r) + "+" + V(a) + "*0.5")
                .Assign(V(r) + "=" + V(r) + "/2.0")
                .Assign(V(d) + "=" + V(c) + "-" + V(b));
        });
        w.If({R(V(s), LT, "-1")}, 1, [&](Writer& yes, Writer& no) {
            yes.Display("never");
            unreached.insert(yes.Last());
            no.Plain(ORDER_COMMENT, "always");
        });
        w.Display("s=" + V(s) + " r=" + V(r) + " d=" + V(d));
    }
};

LoopProgram& Program() {
    static LoopProgram program;
    return program;
}

void RunInterpreter(benchmark::State& state, bool breakpoints) {
    LoopProgram& program = Program();
    for (auto _ : state) {
        NullIo io;
        interp::Interpreter interpreter(program.document, io);
        if (breakpoints) {
            interpreter.SetBreakpoints(program.unreached);
        }
        if (interpreter.Continue() != interp::RunStatus::Finished) {
            state.SkipWithError("the loop did not run to its end");
            return;
        }
        state.counters["instructions"] = static_cast<double>(interpreter.ExecutedInstructions());
        benchmark::DoNotOptimize(io.printed);
    }
}

void Interpret(benchmark::State& state) {
    RunInterpreter(state, false);
}
BENCHMARK(Interpret)->Unit(benchmark::kMillisecond)->UseRealTime();

void InterpretBreakpoints(benchmark::State& state) {
    RunInterpreter(state, true);
}
BENCHMARK(InterpretBreakpoints)->Unit(benchmark::kMillisecond)->UseRealTime();

void TccRun(benchmark::State& state) {
    const std::filesystem::path tcc = ChildProcess::FindInPath("tcc");
    if (tcc.empty()) {
        state.SkipWithError("tcc is not installed (scripts/setup.sh installs it)");
        return;
    }
    RecordingHost host;
    CCodeGenC generator(Program().document, host);
    generator.SetTextForm(TextForm::Utf8Lf);
    TempDirectory directory;
    const std::filesystem::path source = directory / "loop.c";
    std::ofstream(source, std::ios::binary) << *generator.WriteSource();
    for (auto _ : state) {
        const ChildProcess::Result run = ChildProcess::Run({tcc.string(), "-run", source.string()}, "");
        if (run.status != 0) {
            state.SkipWithError(("tcc -run failed: " + run.err).c_str());
            return;
        }
        benchmark::DoNotOptimize(run.out);
    }
}
BENCHMARK(TccRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
