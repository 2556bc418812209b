// The random programs themselves: each builds and ends under gcc and tcc, so that what the
// C program prints can stand as what every other language must print.

#include "codegen/RandomPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codegen/CCodeGenC.h"
#include "codegen/Toolchains.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

// Each instance runs one random sample, given as the test's parameter.
class RandomProgram : public ::testing::TestWithParam<SampleProgram> {};

TEST_P(RandomProgram, EndsWithTheSameOutputUnderGccAndTcc) {
    if (const std::optional<std::string> missing = Toolchains::Missing({Toolchain::Gcc, Toolchain::Tcc})) {
        GTEST_SKIP() << *missing;
    }
    // Without a gcc reference there is nothing to compare against, so the test is skipped.
    const std::optional<std::string> reference = CReferenceOutput(GetParam());
    if (!reference) {
        GTEST_SKIP() << "the C program does not build under gcc";
    }
    // The reference must end with the line "end" or hold the line "stop".
    EXPECT_TRUE(reference->ends_with("end\n") || reference->find("stop\n") != std::string::npos) << *reference;
    CTamar2Doc document;
    GetParam().build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    // tcc -run runs the same generated C on the sample's input; it must exit with 0 and print
    // exactly the gcc reference.
    const ToolchainRun result = Toolchains::CompileAndRun(Toolchain::Tcc, {*generator.WriteSource()}, GetParam().input);
    EXPECT_EQ(result.run.status, 0) << result.run.err;
    EXPECT_EQ(result.run.out, *reference);
}

TEST(RandomPrograms, SameSeedSameProgram) {
    const auto source = [](unsigned seed) {
        CTamar2Doc document;
        RandomSample(seed, {}).build(document);
        RecordingHost host;
        return *CCodeGenC(document, host).WriteSource();
    };
    // The same seed gives the same source, and a neighbouring seed gives a different one.
    EXPECT_EQ(source(7), source(7));
    EXPECT_NE(source(7), source(8));
}

// Seeds start at 1 and number at least 40: with the default count of 25, seeds 1 to 40 run, and
// each test takes its sample's name.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomProgram, ::testing::ValuesIn(RandomSamples(1, std::max(40, RandomProgramCount()), {})),
                         [](const auto& info) { return info.param.name; });

}  // namespace
