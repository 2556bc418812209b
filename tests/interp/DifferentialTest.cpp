// Every shared sample and the random programs of the generator tests, run by the
// interpreter, print byte for byte what the compiled C program prints on the same input,
// given with LF and with CR LF line ends. Programs holding direct code are refused instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "codegen/CrossLanguagePrograms.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/RandomPrograms.h"
#include "interp/Interpreter.h"
#include "StringIo.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"

namespace {

struct ProgramRun {
    SampleProgram sample;
    bool crlf = false;
};

void PrintTo(const ProgramRun& run, std::ostream* out) {
    *out << run.sample.name << (run.crlf ? " (CR LF)" : " (LF)");
}

std::vector<ProgramRun> RunsOf(const std::vector<SampleProgram>& samples) {
    std::vector<ProgramRun> runs;
    for (const SampleProgram& sample : samples) {
        runs.push_back({sample, false});
        runs.push_back({sample, true});
    }
    return runs;
}

std::string NameOf(const ::testing::TestParamInfo<ProgramRun>& info) {
    return info.param.sample.name + (info.param.crlf ? "_crlf" : "_lf");
}

// The sample's input as the running program gets it: CP932 text, with the chosen line ends.
std::string InputOf(const ProgramRun& run) {
    const std::string input = cp932::FromUtf8(run.sample.input).value_or(run.sample.input);
    if (!run.crlf) {
        return input;
    }
    std::string crlf;
    for (const char c : input) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return crlf;
}

// Samples whose chart holds direct code, which the interpreter refuses.
const std::set<std::string> kDirectCodeSamples = {"routines", "everykind", "oddnames"};

class Differential : public ::testing::TestWithParam<ProgramRun> {};

TEST_P(Differential, PrintsWhatTheCProgramPrints) {
    const ProgramRun& run = GetParam();
    CTamar2Doc document;
    run.sample.build(document);
    StringIo io(InputOf(run));
    interp::Interpreter interpreter(document, io);
    if (kDirectCodeSamples.contains(run.sample.name)) {
        EXPECT_NE(interpreter.Refusal().find(cp932::Literal("直接コード")), std::string::npos) << cp932::ToUtf8(interpreter.Refusal());
        EXPECT_EQ(interpreter.Continue(), interp::RunStatus::Faulted);
        EXPECT_EQ(io.output, "");
        return;
    }
    const std::optional<std::string> reference = CReferenceOutput(run.sample);
    if (!reference) {
        GTEST_SKIP() << "gcc is not installed (scripts/setup.sh installs it)";
    }
    ASSERT_EQ(cp932::ToUtf8(interpreter.Refusal()), "");
    const interp::RunStatus status = interpreter.Continue();
    ASSERT_EQ(status, interp::RunStatus::Finished) << cp932::ToUtf8(interpreter.FaultMessage());
    EXPECT_EQ(cp932::ToUtf8(io.output), *reference);
}

INSTANTIATE_TEST_SUITE_P(Samples, Differential, ::testing::ValuesIn(RunsOf(GeneratorSamples())), NameOf);
INSTANTIATE_TEST_SUITE_P(OwnPrograms, Differential, ::testing::ValuesIn(RunsOf({OddNamesProgram(), LibraryUsesProgram()})),
                         NameOf);

// 40 programs unless TAMARISK_RANDOM_PROGRAMS asks for another number.
int RandomCount() {
    return std::getenv("TAMARISK_RANDOM_PROGRAMS") != nullptr ? RandomProgramCount() : 40;
}

INSTANTIATE_TEST_SUITE_P(Random, Differential, ::testing::ValuesIn(RunsOf(RandomSamples(1, RandomCount(), {}))), NameOf);

}  // namespace
