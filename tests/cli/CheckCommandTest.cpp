/*
 * Tests the check command through its Run entry, with both output streams captured. Valid files
 * get an ok line with counts of routines, instructions and variables, and bad ones get a reason,
 * one line per file in argument order. The exit status is 0 when all are valid, 1 when any fails,
 * and 2 for usage errors. The fixture writes files into a temporary directory that it removes
 * afterwards.
 */
#include "cli/CheckCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "model/CTamar2Doc.h"
#include "model/COrderIf.h"
#include "model/ChainEditor.h"
#include "model/ProgramWriter.h"

namespace {

namespace fs = std::filesystem;

class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps parallel runs of the test binary from sharing files.
        dir_ = fs::temp_directory_path() / ("tamarisk-cli-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied so each Run's output is checked alone.
        out_.str("");
        err_.str("");
        return CheckCommand::Run(args, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CheckCommandTest, ValidFilesAreCountedAndBadOnesExplained) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    main.AddVariable("x", 3, "");
    COrderIf* branch = editor.AddIf(main.head, {"c"}, 1);  // one instruction, four companions
    editor.AddFor(branch->next, "3");                       // one more, and its index variable
    const std::string good = Write("good.pg1", ProgramWriter::Write(document));
    // The first byte, 5, is read as the program name's length, but only 3 bytes follow, so the
    // error is reported at byte 0.
    const std::string bad = Write("bad.pg1", "\x05" "abc");

    EXPECT_EQ(Run({good}), 0);
    EXPECT_EQ(out_.str(), good + ": ok (ルーチン 1、命令 2、変数 2)\n");

    // A missing file does not stop the others; each still gets its line, and the status becomes 1.
    EXPECT_EQ(Run({good, bad, (dir_ / "missing.pg1").string()}), 1);
    std::istringstream lines(out_.str());
    std::string line;
    std::getline(lines, line);
    // rfind at position 0 checks only that the line starts with this text.
    EXPECT_EQ(line.rfind(good + ": ok", 0), 0u);
    std::getline(lines, line);
    EXPECT_EQ(line, bad + ": 0 バイト目: プログラム名の長さ 5 バイトがファイルの残り 3 バイトを超えています");
    std::getline(lines, line);
    EXPECT_EQ(line.rfind((dir_ / "missing.pg1").string() + ": ファイルを開けません", 0), 0u);
}

TEST_F(CheckCommandTest, UsageErrorsAndHelp) {
    // Without arguments the usage goes to the error stream; --help prints to standard output and
    // succeeds.
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err_.str().find("使い方"), std::string::npos);
    EXPECT_EQ(Run({"--frobnicate", "x.pg1"}), 2);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("check FILE"), std::string::npos);
}

}  // namespace
