// tamarisk-cli run --interpret: the program runs in the command itself, without any C
// compiler, reading and printing through the command's streams; --trace tells each figure
// and what it changed on the error stream.

#include <gtest/gtest.h>

#include "codegen/ChainWriter.h"
#include "codegen/GeneratorSamples.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "support/ChildProcess.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace chain;

class Interpret : public ::testing::Test {
protected:
    // Uses EXPECT, not ASSERT, so the path is returned and the test goes on even when saving
    // fails.
    fs::path Save(CTamar2Doc& document, const std::string& name) {
        const fs::path path = directory / name;
        EXPECT_FALSE(ProgramFile::Save(path, document).has_value());
        return path;
    }
    // Builds the named sample program and saves it as NAME.pg1.
    fs::path SaveSample(const std::string& name) {
        CTamar2Doc document;
        FindSample(name).build(document);
        return Save(document, name + ".pg1");
    }
    // No compiler can be found: the interpreter needs none.
    ChildProcess::Result Run(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {TAMARISK_CLI, "run", "--interpret"});
        // PATH points to a folder that does not exist, so no C compiler can be found. The program
        // runs in the temporary directory.
        return ChildProcess::Run(args, input, directory.Path(), {{"PATH", "/nonexistent"}});
    }

    TempDirectory directory;
};

TEST_F(Interpret, ReadsAndPrintsInUtf8OrShiftJis) {
    const SampleProgram& sample = FindSample("input");
    const fs::path program = SaveSample("input");
    ChildProcess::Result result = Run({program.string()}, sample.input);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, sample.expectedOutput);

    result = Run({"--encoding", "sjis", program.string()}, sample.input);
    EXPECT_EQ(result.status, 0) << result.err;
    // With sjis, output is expected as the CP932 bytes of the sample's UTF-8 output.
    EXPECT_EQ(result.out, *cp932::FromUtf8(sample.expectedOutput));
}

TEST_F(Interpret, ALongLineIsCutWhereTheCProgramCutsItsBytes) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "three");
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string b = AddVariable(main, "b", TYPE_INT);
    const std::string c = AddVariable(main, "c", TYPE_INT);
    Writer(main).Input(V(a), "a").Input(V(b), "b").Input(V(c), "c").Display(V(a) + " " + V(b) + " " + V(c));
    const fs::path program = Save(document, "three.pg1");
    // 100 kana: 300 bytes in UTF-8, 200 in Shift_JIS. The C program's buffer takes 255 bytes a
    // read, so in UTF-8 the line's rest is the second read and 5 the third.
    std::string kana;
    for (int i = 0; i < 100; ++i) {
        kana += "あ";
    }
    ChildProcess::Result result = Run({program.string()}, kana + "\n5\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "a\nb\nc\n0 0 5\n");
    result = Run({"--encoding", "sjis", program.string()}, *cp932::FromUtf8(kana) + "\n5\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "a\nb\nc\n0 5 0\n");
}

TEST_F(Interpret, TraceTellsEachFigureAndWhatItChanged) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "trace");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    const std::string a = AddArray(main, "a", TYPE_INT, 3);
    Writer(main).Assign(V(x) + "=2").Assign(E(a, V(x)) + "=" + V(x) + "*5").Display("a=" + E(a, "2"));
    const ChildProcess::Result result = Run({"--trace", Save(document, "trace.pg1").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "a=10\n");
    // Each figure's line starts with its routine name. Each value it changed follows on a line
    // indented four blanks, with the index already worked out (a[2]). The display changes nothing,
    // so it has no value line.
    EXPECT_EQ(result.err,
              "main: x=2\n    x = 2\n"
              "main: a[x]=x*5\n    a[2] = 10\n"
              "main: a=a[2]\n"
              "main: " + std::string("ここで止まります") + "\n");
}

TEST_F(Interpret, RefusalsAndFaultsEndWithTheirMessage) {
    CTamar2Doc direct;
    Writer(NewMain(direct, "direct")).Display("before").Plain(ORDER_DIRECT, "exit(3)");
    ChildProcess::Result result = Run({Save(direct, "direct.pg1").string()});
    // Direct code is refused before anything runs: the "before" display prints nothing, and the
    // exit status is 1.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "このプログラムには直接コードがあります（図形: exit(3)）。\n");

    CTamar2Doc division;
    CRoutine& main = NewMain(division, "division");
    const std::string x = AddVariable(main, "x", TYPE_INT);
    // x is never assigned, and the error shows it holds 0. The figures up to the fault still run,
    // so "before" is printed.
    Writer(main).Display("before").Assign(V(x) + "=7/" + V(x));
    result = Run({Save(division, "division.pg1").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "before\n");
    EXPECT_EQ(result.err, "整数の 0 による割り算です（図形: x=7/x）\n");
}

TEST_F(Interpret, UsageErrors) {
    // --trace without --interpret, an unknown encoding, and a value given to --interpret are usage
    // errors (exit 2). A missing program file is exit 1.
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "--trace", "a.pg1"}).status, 2);
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "--interpret", "--encoding", "latin1", "a.pg1"}).status, 2);
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "--interpret=yes", "a.pg1"}).status, 2);
    EXPECT_EQ(ChildProcess::Run({TAMARISK_CLI, "run", "--interpret", (directory / "none.pg1").string()}).status, 1);
}

}  // namespace
