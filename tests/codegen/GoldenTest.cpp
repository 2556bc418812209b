// The classic form of each sample program, byte for byte: Shift_JIS with CR LF, the banner
// at a fixed time.

#include <gtest/gtest.h>

#include "codegen/CCodeGenC.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/GoldenFile.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

class Golden : public ::testing::TestWithParam<SampleProgram> {};

TEST_P(Golden, ShiftJisSourceMatches) {
    CTamar2Doc document;
    GetParam().build(document);
    RecordingHost host;
    CCodeGenC generator(document, host);
    generator.SetTextForm(TextForm::ShiftJisCrLf);
    const std::optional<std::string> source = generator.WriteSource();
    ASSERT_TRUE(source.has_value());
    EXPECT_TRUE(MatchesGolden(std::filesystem::path(TAMARISK_GOLDEN_DIR) / GetParam().name / "expected.c", *source));
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, Golden, ::testing::ValuesIn(GeneratorSamples()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
