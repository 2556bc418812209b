// tamarisk-cli run, run as installed: the program runs through the runner beside the
// command with this input and output, and ends with the program's status.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "codegen/GeneratorSamples.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "support/ChildProcess.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Fixture for running the installed command. The members are built in declaration order, so
// `temporary` (directory/tmp) is formed from a `directory` that already exists. Runs given
// Environment() use `temporary` as their TMPDIR, and the tests then check that it is empty.
class Run : public ::testing::Test {
protected:
    void SetUp() override {
        // Without tcc or cc on PATH, every test in this suite is skipped here, before tmp is
        // created.
        if (ChildProcess::FindInPath("tcc").empty() && ChildProcess::FindInPath("cc").empty()) {
            GTEST_SKIP() << "neither tcc nor cc is installed (scripts/setup.sh installs them)";
        }
        // create_directory is enough because `directory` already exists. The later fs::is_empty
        // checks need tmp to exist.
        fs::create_directory(temporary);
    }

    // Writes the document to directory/name and creates any parent folders first, since a name may
    // hold a "/" (see AnInstallationAndProgramsUnderAwkwardNames).
    fs::path Save(CTamar2Doc& document, const fs::path& name) {
        const fs::path path = directory / name;
        fs::create_directories(path.parent_path());
        // A value returned by ProgramFile::Save is counted as a failure. The test records it but
        // still returns the path.
        EXPECT_FALSE(ProgramFile::Save(path, document).has_value());
        return path;
    }
    // Builds the named sample into a fresh document and saves it like any other program.
    fs::path SaveSample(const std::string& sample, const fs::path& name) {
        CTamar2Doc document;
        FindSample(sample).build(document);
        return Save(document, name);
    }
    // Runs are given a temporary directory of their own, to see that they leave nothing.
    std::map<std::string, std::string> Environment() const { return {{"TMPDIR", temporary.string()}}; }

    TempDirectory directory;
    fs::path temporary = directory / "tmp";
};

// The sample's own input goes to standard input. Its output must match the expected output byte
// for byte, with status 0 and nothing left in tmp.
TEST_F(Run, TheProgramReadsAndWritesThroughTheCommand) {
    const SampleProgram& sample = FindSample("input");
    const fs::path program = SaveSample("input", "input.pg1");
    const ChildProcess::Result result = ChildProcess::Run({TAMARISK_CLI, "run", program.string()}, sample.input,
                                                          directory.Path(), Environment());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, sample.expectedOutput);
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(Run, TheExitStatusIsTheProgramsOwn) {
    CTamar2Doc document;
    document.OnNewDocument();
    // Main displays "bye" and then runs the direct code "return 3", so the command must exit with
    // 3 rather than 0.
    chain::Writer(*document.FindRoutine("main")).Display("bye").Plain(ORDER_DIRECT, "return 3");
    const fs::path program = Save(document, "three.pg1");
    const ChildProcess::Result result = ChildProcess::Run({TAMARISK_CLI, "run", program.string()}, "", directory.Path());
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.out, "bye\n");
}

// All six children are started before any is waited on, so they run side by side. Each pair pushes
// an "input" run and then a "control" run, both with the same TMPDIR.
TEST_F(Run, RunsAtTheSameTimeKeepToThemselves) {
    const fs::path first = SaveSample("input", "first.pg1");
    const fs::path second = SaveSample("control", "second.pg1");
    std::vector<std::unique_ptr<ChildProcess>> runs;
    for (int i = 0; i < 3; ++i) {
        runs.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{TAMARISK_CLI, "run", first.string()},
                                                      FindSample("input").input, directory.Path(), Environment()));
        runs.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{TAMARISK_CLI, "run", second.string()}, "",
                                                      directory.Path(), Environment()));
    }
    // Even indexes hold "input" runs and odd ones "control" runs, matching the push order above.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ChildProcess::Result result = runs[i]->Wait();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, FindSample(i % 2 == 0 ? "input" : "control").expectedOutput);
    }
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(Run, AnInstallationAndProgramsUnderAwkwardNames) {
    // The command and its runner installed (bin/tamarisk-cli, share/tamarisk/cint/cint.sh)
    // under a prefix where blanks, quotes, "$" and Japanese stand in the path; the program
    // file too.
    const fs::path prefix = directory / "a b'c$d \"日本\"";
    // The layout copies the built one: bin/tamarisk-cli plus share/tamarisk/cint/cint.sh under the
    // prefix.
    const fs::path installed = prefix / "bin";
    const fs::path runner = prefix / "share" / "tamarisk" / "cint";
    fs::create_directories(installed);
    fs::create_directories(runner);
    // The runner is taken from cint/cint.sh beside the built command.
    const fs::path built = fs::path(TAMARISK_CLI).parent_path();
    fs::copy_file(TAMARISK_CLI, installed / "tamarisk-cli");
    fs::copy_file(built / "cint" / "cint.sh", runner / "cint.sh");
    // The "/" in this name makes Save create a folder whose name holds "$(x)" and quotes.
    const fs::path program = SaveSample("hello", "プログラム $(x) 'q'/hello world.pg1");
    ChildProcess::Result result =
        ChildProcess::Run({(installed / "tamarisk-cli").string(), "run", program.string()}, "", directory.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, FindSample("hello").expectedOutput);

    // Without its runner the command says so and fails.
    fs::remove_all(runner);
    result = ChildProcess::Run({(installed / "tamarisk-cli").string(), "run", program.string()}, "", directory.Path(),
                               Environment());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("実行できる環境ではありません"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::is_empty(temporary));
}

// Status 2 marks usage errors: no file, or two files. A missing file gives status 1 with its name
// followed by ": ". --help gives 0.
TEST_F(Run, UsageErrors) {
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run"}).status, 2);
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "a.pg1", "b.pg1"}).status, 2);
    const ChildProcess::Result missing = ChildProcess::Run({TAMARISK_CLI, "run", (directory / "none.pg1").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.pg1: "), std::string::npos);
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "--help"}).status, 0);
}

}  // namespace
