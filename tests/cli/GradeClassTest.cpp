// tamarisk-cli grade as a teacher uses it on a class whose files are of every sort: programs
// that loop without end inside a routine they call, files that are no program at all, empty,
// unreadable or missing, Japanese file names; cases whose files end without a line end.

#include "cli/GradeCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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
    EXPECT_EQ(Run({"--csv", "--time-limit", "0.3", endless, right}), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    const std::string limit = ",上限: 時間の上限 0.3 秒に達しました";
    EXPECT_EQ(out.str(), "\xEF\xBB\xBF"
                         "プログラム,one,two,合格数\r\n" +
                             endless + limit + limit + ",0\r\n" + right + ",合格,合格,2\r\n");
}

}  // namespace
