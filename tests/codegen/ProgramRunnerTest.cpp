// Running a program: what the runner is started with, the run file's life, the failures
// the learner is told about; and the runner script itself with real compilers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "codegen/GeneratorSamples.h"
#include "codegen/OutputPath.h"
#include "codegen/ProgramRunner.h"
#include "model/CTamar2Doc.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Runs with the runner beside the executable, as in the build tree, and with the system's
// temporary folder ($TMPDIR) one of the test's own, to see what a run leaves there.
class Runner : public ::testing::Test {
protected:
    Runner() {
        FindSample("hello").build(document);
        host.executableDirectory = executable.Path();
        fs::create_directory(executable / "cint");
        const char* previous = std::getenv("TMPDIR");
        previousTemporary_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TMPDIR", temporary.Path().c_str(), 1);
    }
    ~Runner() override {
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    TempDirectory executable;
    TempDirectory temporary;
    RecordingHost host;
    CTamar2Doc document;

private:
    std::optional<std::string> previousTemporary_;
};

TEST_F(Runner, StartsTheRunnerOnARunFileOfItsOwnAndRemovesIt) {
    fs::path runFile;
    std::string seen;
    fs::perms runDirectoryPermissions{};
    host.onRun = [&](const RecordingHost::Process& process) {
        runFile = codegen::PathFromUtf8(process.arguments.at(0));
        seen = ReadFile(runFile);
        runDirectoryPermissions = fs::status(runFile.parent_path()).permissions() & fs::perms::all;
    };
    host.processStatus = 3;
    EXPECT_EQ(ProgramRunner(host).Run(document), 3);

    ASSERT_EQ(host.processes.size(), 1u);
    const RecordingHost::Process& process = host.processes[0];
    EXPECT_EQ(process.program, executable / "cint" / "cint.sh");
    EXPECT_EQ(process.arguments, (std::vector<std::string>{runFile.string(), (executable / "cint").string()}));
    EXPECT_EQ(process.workingDirectory, executable / "cint");
    // The run file is "temp.cxx" in a private directory of the temporary folder, never
    // beside the executable, and goes with its directory after the run.
    EXPECT_EQ(runFile.filename(), "temp.cxx");
    EXPECT_EQ(runFile.parent_path().parent_path(), temporary.Path());
    EXPECT_EQ(runDirectoryPermissions, fs::perms::owner_all);
    EXPECT_NE(seen.find("printf(\"こんにちは、ソースの世界\\n\");\n"), std::string::npos);  // UTF-8 with LF
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
    EXPECT_FALSE(fs::exists(executable / "temp.cxx"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.editedFiles.empty());

    // A second run gets a directory of its own and finds everything as the first left it.
    host.onRun = [&](const RecordingHost::Process& process) { EXPECT_NE(process.arguments.at(0), runFile.string()); };
    EXPECT_EQ(ProgramRunner(host).Run(document), 3);
    EXPECT_EQ(host.processes.size(), 2u);
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
}

TEST_F(Runner, AnInstalledRunnerIsFoundInTheDataFolder) {
    // bin/ holds only the executable; the runner lies in share/tamarisk/cint.
    const fs::path bin = executable / "bin";
    const fs::path runner = executable / "share" / "tamarisk" / "cint";
    fs::create_directories(bin);
    fs::create_directories(runner);
    host.executableDirectory = bin;
    EXPECT_EQ(ProgramRunner(host).Run(document), 0);
    ASSERT_EQ(host.processes.size(), 1u);
    EXPECT_EQ(host.processes[0].program, runner / "cint.sh");
    EXPECT_EQ(host.processes[0].arguments.at(1), runner.string());
    EXPECT_EQ(host.processes[0].workingDirectory, runner);
}

TEST_F(Runner, FailuresAreToldAndLeaveNoRunFile) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
        std::size_t processes;
    };
    const Case cases[] = {
        {"no runner directory", [&] { fs::remove(executable / "cint"); }, "実行できる環境ではありません", 0},
        {"the runner cannot start", [&] { host.processStatus = std::nullopt; }, "CINTが見つかりませんでした", 1},
        {"no private directory can be made",
         [&] { ::setenv("TMPDIR", (temporary / "missing").c_str(), 1); }, "一時ディレクトリを作れません", 0},
    };
    for (const Case& c : cases) {
        host = RecordingHost();
        host.executableDirectory = executable.Path();
        fs::create_directories(executable / "cint");
        ::setenv("TMPDIR", temporary.Path().c_str(), 1);
        c.arrange();
        EXPECT_FALSE(ProgramRunner(host).Run(document).has_value()) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_EQ(host.messages[0].text, c.message) << c.what;
        EXPECT_EQ(host.processes.size(), c.processes) << c.what;
        EXPECT_TRUE(fs::is_empty(temporary.Path())) << c.what;
        EXPECT_FALSE(fs::exists(executable / "temp.cxx")) << c.what;
    }
}

// ---------------------------------------------------------------------------------------
// The runner script

// A runner installed in a directory whose path has blanks, quotes, "$" and Japanese, with
// a run file that reads a number, prints it twice and ends with status 3.
class RunnerScript : public ::testing::Test {
protected:
    RunnerScript() {
        fs::create_directories(runner);
        fs::copy_file(TAMARISK_RUNNER_SCRIPT, runner / "cint.sh");
        std::ofstream(runner.parent_path() / "temp.cxx")
            << "#include <stdio.h>\nint main(void) { int n = 0; scanf(\"%d\", &n); printf(\"値 %d %d\\n\", n, n); "
               "return 3; }\n";
    }
    ChildProcess::Result Run(const std::map<std::string, std::string>& environment = {}) {
        return ChildProcess::Run({(runner / "cint.sh").string(), "../temp.cxx", runner.string()}, "21\n", runner,
                                 environment);
    }

    TempDirectory base;
    fs::path runner = base / "a b'c$d \"日本\"" / "cint";
};

TEST_F(RunnerScript, RunsTheProgramWithItsInputOutputAndStatus) {
    if (ChildProcess::FindInPath("tcc").empty() && ChildProcess::FindInPath("cc").empty()) {
        GTEST_SKIP() << "neither tcc nor cc is installed (scripts/setup.sh installs them)";
    }
    const ChildProcess::Result result = Run();
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.out, "値 21 21\n");  // no wait for Enter: the input is not a terminal
}

TEST_F(RunnerScript, FallsBackToCcWithoutTcc) {
    const fs::path cc = ChildProcess::FindInPath("cc");
    if (cc.empty()) {
        GTEST_SKIP() << "cc is not installed";
    }
    // A PATH with cc and the few tools the script and the compiler call, but no tcc.
    TempDirectory bin;
    for (const char* tool : {"cc", "as", "ld", "mktemp", "rm"}) {
        const fs::path found = ChildProcess::FindInPath(tool);
        if (found.empty()) {
            GTEST_SKIP() << tool << " is not installed";
        }
        fs::create_symlink(fs::canonical(found), bin / tool);
    }
    const ChildProcess::Result result = Run({{"PATH", bin.Path().string()}});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.out, "値 21 21\n");
}

}  // namespace
