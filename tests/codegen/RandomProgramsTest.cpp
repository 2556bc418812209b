// The random programs themselves: each builds and ends under gcc and tcc, so that what the
// C program prints can stand as what every other language must print.

#include "codegen/RandomPrograms.h"

#include <gtest/gtest.h>

#include <fstream>

#include "codegen/CCodeGenC.h"
#include "model/CTamar2Doc.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

class RandomProgram : public ::testing::TestWithParam<SampleProgram> {};

TEST_P(RandomProgram, EndsWithTheSameOutputUnderGccAndTcc) {
    const std::filesystem::path tcc = ChildProcess::FindInPath("tcc");
    const std::optional<std::string> reference = CReferenceOutput(GetParam());
    if (tcc.empty() || !reference) {
        GTEST_SKIP() << "gcc or tcc is not installed (scripts/setup.sh installs them)";
    }
    EXPECT_TRUE(reference->ends_with("end\n") || reference->find("stop\n") != std::string::npos) << *reference;
    CTamar2Doc document;
    GetParam().build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    TempDirectory directory;
    std::ofstream(directory / "program.c", std::ios::binary) << *generator.WriteSource();
    const ChildProcess::Result run =
        ChildProcess::Run({tcc.string(), "-xc", "-run", (directory / "program.c").string()}, GetParam().input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, *reference);
}

TEST(RandomPrograms, SameSeedSameProgram) {
    const auto source = [](unsigned seed) {
        CTamar2Doc document;
        RandomSample(seed, {}).build(document);
        RecordingHost host;
        return *CCodeGenC(document, host).WriteSource();
    };
    EXPECT_EQ(source(7), source(7));
    EXPECT_NE(source(7), source(8));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomProgram, ::testing::ValuesIn(RandomSamples(1, 40, {})),
                         [](const auto& info) { return info.param.name; });

}  // namespace
