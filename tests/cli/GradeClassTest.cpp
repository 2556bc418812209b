// tamarisk-cli grade as a teacher uses it on a class whose files are of every sort: programs
// that loop without end inside a routine they call, files that are no program at all, empty,
// a pipe, missing, Japanese file names; cases whose files end without a line end.

#include "cli/GradeCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "codegen/ChainWriter.h"
#include "model/ProgramFile.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace chain;

class GradeClass : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(cases);
        WriteFile(cases / "one.in", "3");  // no line end after the last line
        WriteFile(cases / "one.out", "\n9");  // the input's empty prompt, then x*x
        WriteFile(cases / "two.in", "-4\r\n");
        WriteFile(cases / "two.out", "\r\n16\r\n");
    }

    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Save(CTamar2Doc& document, const std::string& name) {
        EXPECT_EQ(ProgramFile::Save(directory / name, document), std::nullopt);
        return (directory / name).string();
    }

    // Reads x and prints x*x, the multiplication done by a routine square(x) that the
    // writer fills; the routine's retValue id is given.
    std::string SquareProgram(const std::string& name, const std::function<void(Writer&, const std::string&)>& square) {
        CTamar2Doc document;
        CRoutine& main = NewMain(document, "square");
        VariableTable arguments;
        arguments.Add(std::make_unique<CVariable>("v", TYPE_INT, "", "a1"));
        CRoutine& routine = *document.AddRoutine(TYPE_INT, "square", std::move(arguments), "");
        Writer inside(routine);
        square(inside, routine.FindVariableByName("retValue")->id);
        const std::string x = AddVariable(main, "x", TYPE_INT);
        Writer(main).Input(V(x), "").Assign(V(x) + "=square(" + V(x) + ")").Display(V(x));
        return Save(document, name);
    }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--cases", cases.string()});
        return GradeCommand::Run(args, out, err);
    }

    TempDirectory directory;
    fs::path cases = directory / "cases";
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(GradeClass, AnEndlessLoopInACalledRoutineReachesALimit) {
    const std::string right = SquareProgram("right.pg1", [](Writer& w, const std::string& result) {
        w.Assign(V(result) + "=" + V("a1") + "*" + V("a1"));
    });
    const std::string endless = SquareProgram("endless.pg1", [](Writer& w, const std::string& result) {
        w.Loop(ORDER_WHILE, {"&%bt&%"}, 1, [&](Writer& body) { body.Assign(V(result) + "=" + V("a1") + "*" + V("a1")); });
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"--csv", "--time-limit", "0.3", "--max-steps", "1000000000000", endless, right}), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    const std::string limit = ",上限: 時間の上限 0.3 秒に達しました";
    EXPECT_EQ(out.str(), "\xEF\xBB\xBF"
                         "プログラム,one,two,合格数\r\n" +
                             endless + limit + limit + ",0\r\n" + right + ",合格,合格,2\r\n");
    // The called routine's instructions count towards the limit of instructions.
    EXPECT_EQ(Run({"--csv", "--max-steps", "1000", endless}), 1);
    const std::string steps = ",上限: 命令数の上限 1000 に達しました";
    EXPECT_EQ(out.str(), "\xEF\xBB\xBF"
                         "プログラム,one,two,合格数\r\n" +
                             endless + steps + steps + ",0\r\n");

    // A time limit beyond what the clock counts in nanoseconds is no limit, not one passed.
    CTamar2Doc document;
    Writer(NewMain(document, "loop")).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [](Writer& body) { body.Display("x"); });
    const std::string loop = Save(document, "loop.pg1");
    EXPECT_EQ(Run({"--csv", "--time-limit", "1e300", "--max-steps", "300000", loop}), 1);
    EXPECT_EQ(out.str(), "\xEF\xBB\xBF"
                         "プログラム,one,two,合格数\r\n" +
                             loop + ",上限: 命令数の上限 300000 に達しました,上限: 命令数の上限 300000 に達しました,0\r\n");
}

TEST_F(GradeClass, FilesThatAreNoProgramAreARowEachAndTheBatchGoesOn) {
    const std::string right = SquareProgram("右 の,\"答え\".pg1", [](Writer& w, const std::string& result) {
        w.Assign(V(result) + "=" + V("a1") + "*" + V("a1"));
    });
    WriteFile(directory / "empty.pg1", "");
    WriteFile(directory / "text.pg1", "x = input()\nprint(x*x)\n");
    WriteFile(directory / "=1+1.pg1", std::string("\x04main", 5));
    fs::create_directory(directory / "folder.pg1");
    ASSERT_EQ(::mkfifo((directory / "pipe.pg1").c_str(), 0600), 0);  // opening it would wait for a writer
    const std::string missing = (directory / "missing.pg1").string();
    std::vector<std::string> files{(directory / "empty.pg1").string(), (directory / "text.pg1").string(),
                                   (directory / "=1+1.pg1").string(), (directory / "folder.pg1").string(),
                                   (directory / "pipe.pg1").string(),  missing,
                                   right};
    EXPECT_EQ(Run(files), 1);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        EXPECT_NE(text.find("\n" + files[i] + "\n  拒否: "), std::string::npos) << files[i] << "\n" << text;
    }
    EXPECT_NE(text.find(missing + "\n  拒否: ファイルを開けません"), std::string::npos) << text;
    EXPECT_NE(text.find((directory / "folder.pg1").string() + "\n  拒否: ファイルではなくフォルダーです"), std::string::npos) << text;
    EXPECT_NE(text.find((directory / "pipe.pg1").string() + "\n  拒否: 普通のファイルではありません"), std::string::npos) << text;
    EXPECT_NE(text.find("   2/2  合格 合格  " + right + "\n"), std::string::npos) << text;

    // A name with a comma and quotes is one quoted field of the CSV.
    EXPECT_EQ(Run({"--csv", right}), 0);
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFプログラム,one,two,合格数\r\n\"" + (directory / "右 の,\"\"答え\"\".pg1").string() +
                             "\",合格,合格,2\r\n");
}

}  // namespace
