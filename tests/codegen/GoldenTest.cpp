// The classic form of each sample program in every language, byte for
// byte: Shift_JIS with CR LF, the banner at a fixed time. The expected file of a language is
// tests/codegen/golden/<program>/expected<extension>. A program the generator refuses pins the
// one message shown instead, after "refused: ".

#include <gtest/gtest.h>

#include "codegen/CCodeGen.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/GoldenFile.h"
#include "codegen/SourceLanguage.h"
#include "model/CTamar2Doc.h"
#include "support/RecordingHost.h"

namespace {

struct GoldenCase {
    SampleProgram sample;
    SourceLanguage language;
};

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    for (SourceLanguage language : kSourceLanguages) {
        for (const SampleProgram& sample : GeneratorSamples()) {
            cases.push_back({sample, language});
        }
    }
    return cases;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ShiftJisSourceMatches) {
    CTamar2Doc document;
    GetParam().sample.build(document);
    RecordingHost host;
    const std::unique_ptr<CCodeGen> generator = CreateCodeGen(GetParam().language, document, host);
    generator->SetTextForm(TextForm::ShiftJisCrLf);
    const std::optional<std::string> source = generator->WriteSource();
    const std::filesystem::path directory = std::filesystem::path(TAMARISK_GOLDEN_DIR) / GetParam().sample.name;
    const std::filesystem::path expected = directory / ("expected" + generator->GetExtension());
    if (source) {
        EXPECT_TRUE(MatchesGolden(expected, *source));
        EXPECT_TRUE(host.messages.empty());
    } else {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(MatchesGolden(expected, "refused: " + host.messages.front().text + "\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, Golden, ::testing::ValuesIn(GoldenCases()), [](const auto& info) {
    return info.param.sample.name + "_" + std::string(LanguageName(info.param.language));
});

}  // namespace
