// The sample programs compiled and run with the real toolchains: gcc as C with its default
// options and with the errors gcc 14 makes of old C (implicit declarations and the like),
// and tcc -run as the runner uses it. Each run is fed the program's input and must print
// what the chart means. A missing toolchain skips its runs.

#include <gtest/gtest.h>

#include <fstream>

#include "codegen/CCodeGenC.h"
#include "codegen/ChainWriter.h"
#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

struct Run {
    SampleProgram sample;
    Toolchain toolchain;
};

std::vector<Run> RunsOf(const std::vector<SampleProgram>& samples) {
    std::vector<Run> runs;
    for (const SampleProgram& sample : samples) {
        if (sample.runs) {
            for (Toolchain toolchain : {Toolchain::Gcc, Toolchain::GccStrict, Toolchain::Tcc}) {
                runs.push_back({sample, toolchain});
            }
        }
    }
    return runs;
}

std::vector<Run> Runs() {
    return RunsOf(GeneratorSamples());
}

class EndToEnd : public ::testing::TestWithParam<Run> {};

TEST_P(EndToEnd, ProgramPrintsWhatTheChartMeans) {
    const Toolchain toolchain = GetParam().toolchain;
    if (const std::optional<std::string> missing = Toolchains::Missing({toolchain})) {
        GTEST_SKIP() << *missing;
    }
    const SampleProgram& sample = GetParam().sample;
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::Utf8Lf);  // the source as the runner gets it
    const ToolchainRun result = Toolchains::CompileAndRun(toolchain, {*generator.WriteSource()}, sample.input);
    ASSERT_TRUE(result.Compiled()) << result.diagnostics;
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_EQ(result.run.out, sample.expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(Samples, EndToEnd, ::testing::ValuesIn(Runs()),
                         [](const auto& info) { return info.param.sample.name + "_" + Toolchains::NameOf(info.param.toolchain); });

// Names C does not take as they stand, and library functions used outside assignments.
INSTANTIATE_TEST_SUITE_P(OwnPrograms, EndToEnd, ::testing::ValuesIn(RunsOf({OddNamesProgram(), LibraryUsesProgram()})),
                         [](const auto& info) { return info.param.sample.name + "_" + Toolchains::NameOf(info.param.toolchain); });

using namespace chain;

// A routine calling a function written after it, which returns a real: C must know its type
// before the call.
void BuildLaterCalls(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "latercalls");
    VariableTable arguments;
    arguments.Add(std::make_unique<CVariable>("n", TYPE_INT, "", "a1"));
    CRoutine& half = *document.AddRoutine(TYPE_REAL, "half", std::move(arguments), "");
    CRoutine& first = *document.AddRoutine(-1, "first", VariableTable(), "");  // written before half
    Writer(half).Assign(V(half.FindVariableByName("retValue")->id) + "=" + V("a1") + "/2.0");
    const std::string r = AddVariable(first, "r", TYPE_REAL);
    Writer(first).Plain(ORDER_DIRECT, "r = half(3)").Display("r=" + V(r));
    Writer(main).Plain(ORDER_CALL, "first()");
}

std::vector<SampleProgram> OwnCPrograms() {
    return {{"latercalls", BuildLaterCalls, "", "r=1.500000\n"},
            IndexesAndRelationsProgram(), ChangingCountsProgram(), CLiteralsProgram()};
}

INSTANTIATE_TEST_SUITE_P(CPrograms, EndToEnd, ::testing::ValuesIn(RunsOf(OwnCPrograms())),
                         [](const auto& info) { return info.param.sample.name + "_" + Toolchains::NameOf(info.param.toolchain); });

// The Shift_JIS form keeps the bytes a compiler reading Shift_JIS needs: a character whose
// second byte is a backslash ("ソ" 83 5C, "表" 95 5C) stays as it is, never doubled. gcc
// reads and writes it when told the character set; the program prints the texts in it.
TEST(EndToEndShiftJis, GccToldTheCharacterSetPrintsTheTextsAsTyped) {
    const std::filesystem::path gcc = ChildProcess::FindInPath("gcc");
    if (gcc.empty()) {
        GTEST_SKIP() << "gcc is not installed (scripts/setup.sh installs it)";
    }
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "sjis");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main)
        .Plain(ORDER_COMMENT, J("ソ"))
        .Input(V(x), J("表を入れてソ"))
        .Display(J("ソ表") + "n text")
        .Display(J("表") + V(x) + J("ソ") + V(x))
        .Display(J("能"));
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::ShiftJisCrLf);
    TempDirectory directory;
    const std::filesystem::path source = directory / "program.c";
    std::ofstream(source, std::ios::binary) << *generator.WriteSource();
    const std::string program = (directory / "program").string();
    const ChildProcess::Result compile = ChildProcess::Run(
        {gcc.string(), "-finput-charset=cp932", "-fexec-charset=cp932", "-o", program, source.string(), "-lm"});
    ASSERT_EQ(compile.status, 0) << compile.err;
    const ChildProcess::Result run = ChildProcess::Run({program}, "12\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, J("表を入れてソ") + "\n" + J("ソ表") + "n text\n" + J("表") + "12" + J("ソ") + "12\n" +
                           J("能") + "\n");
}

}  // namespace
