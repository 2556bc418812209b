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
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

enum class Toolchain { GccDefault, GccStrict, Tcc };

struct Run {
    SampleProgram sample;
    Toolchain toolchain;
};

std::string NameOf(Toolchain toolchain) {
    switch (toolchain) {
    case Toolchain::GccDefault:
        return "gcc";
    case Toolchain::GccStrict:
        return "gcc14errors";
    case Toolchain::Tcc:
        return "tcc";
    }
    return {};
}

std::vector<Run> RunsOf(const std::vector<SampleProgram>& samples) {
    std::vector<Run> runs;
    for (const SampleProgram& sample : samples) {
        if (sample.runs) {
            for (Toolchain toolchain : {Toolchain::GccDefault, Toolchain::GccStrict, Toolchain::Tcc}) {
                runs.push_back({sample, toolchain});
            }
        }
    }
    return runs;
}

std::vector<Run> Runs() {
    return RunsOf(GeneratorSamples());
}

class EndToEnd : public ::testing::TestWithParam<Run> {
protected:
    // The program's source as the runner gets it: UTF-8 with LF.
    std::filesystem::path WriteSource() {
        CTamar2Doc document;
        GetParam().sample.build(document);
        RecordingHost host;
        CCodeGenC generator(document, host);
        generator.SetTextForm(TextForm::Utf8Lf);
        const std::filesystem::path file = directory / "program.c";
        std::ofstream(file, std::ios::binary) << *generator.WriteSource();
        return file;
    }

    TempDirectory directory;
};

TEST_P(EndToEnd, ProgramPrintsWhatTheChartMeans) {
    const Toolchain toolchain = GetParam().toolchain;
    const std::filesystem::path compiler = ChildProcess::FindInPath(toolchain == Toolchain::Tcc ? "tcc" : "gcc");
    if (compiler.empty()) {
        GTEST_SKIP() << NameOf(toolchain) << " is not installed (scripts/setup.sh installs it)";
    }
    const std::filesystem::path source = WriteSource();
    const SampleProgram& sample = GetParam().sample;
    ChildProcess::Result run;
    if (toolchain == Toolchain::Tcc) {
        run = ChildProcess::Run({compiler.string(), "-xc", "-run", source.string()}, sample.input);
    } else {
        std::vector<std::string> command = {compiler.string(), "-x", "c", "-o", (directory / "program").string()};
        if (toolchain == Toolchain::GccStrict) {
            command.insert(command.end(), {"-Werror=implicit-function-declaration", "-Werror=implicit-int",
                                           "-Werror=int-conversion", "-Werror=incompatible-pointer-types"});
        }
        command.insert(command.end(), {source.string(), "-lm"});
        const ChildProcess::Result compile = ChildProcess::Run(command);
        ASSERT_EQ(compile.status, 0) << compile.err;
        run = ChildProcess::Run({(directory / "program").string()}, sample.input);
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, sample.expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(Samples, EndToEnd, ::testing::ValuesIn(Runs()),
                         [](const auto& info) { return info.param.sample.name + "_" + NameOf(info.param.toolchain); });

// Names C does not take as they stand, and library functions used outside assignments.
INSTANTIATE_TEST_SUITE_P(OwnPrograms, EndToEnd, ::testing::ValuesIn(RunsOf({OddNamesProgram(), LibraryUsesProgram()})),
                         [](const auto& info) { return info.param.sample.name + "_" + NameOf(info.param.toolchain); });

// The Shift_JIS form keeps the bytes a compiler reading Shift_JIS needs: a character whose
// second byte is a backslash ("ソ" 83 5C, "表" 95 5C) stays as it is, never doubled. gcc
// reads and writes it when told the character set; the program prints the texts in it.
TEST(EndToEndShiftJis, GccToldTheCharacterSetPrintsTheTextsAsTyped) {
    const std::filesystem::path gcc = ChildProcess::FindInPath("gcc");
    if (gcc.empty()) {
        GTEST_SKIP() << "gcc is not installed (scripts/setup.sh installs it)";
    }
    using namespace chain;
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
