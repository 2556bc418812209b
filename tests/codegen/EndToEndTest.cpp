// The sample programs compiled and run with the real toolchains: gcc as C with its default
// options and with the errors gcc 14 makes of old C (implicit declarations and the like),
// and tcc -run as the runner uses it. Each run is fed the program's input and must print
// what the chart means. A missing toolchain skips its runs.

#include <gtest/gtest.h>

#include "codegen/CCodeGenC.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

struct Run {
    SampleProgram sample;
    Toolchain toolchain;
};

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        if (sample.runs) {
            for (Toolchain toolchain : {Toolchain::Gcc, Toolchain::GccStrict, Toolchain::Tcc}) {
                runs.push_back({sample, toolchain});
            }
        }
    }
    return runs;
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

}  // namespace
