// tamarisk-cli grade on a small class: a right program, one wrong in a single case, one
// that never ends, one that divides by zero, one holding direct code and a damaged file,
// graded on three cases (the last one reads past its input). The table, the CSV, the exit
// status and the usage errors.

#include "cli/GradeCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "codegen/ChainWriter.h"
#include "model/ProgramFile.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace chain;

// The programs read a and b and print their sum.
struct Sum {
    // Members are built in the order they are declared, so document must come before main (a
    // reference to a routine inside it), and a, b and s must come after main because AddVariable
    // adds them to it.
    CTamar2Doc document;
    CRoutine& main;
    // Ids returned by AddVariable, written into figures through V(...).
    std::string a, b, s;
    // Appends figures to main: the constructor adds the two inputs, then each program adds its own
    // computation and calls Show.
    Writer writer;

    Sum() : main(NewMain(document, "sum")), a(AddVariable(main, "a", TYPE_INT)), b(AddVariable(main, "b", TYPE_INT)),
            s(AddVariable(main, "s", TYPE_INT)), writer(main) {
        // These prompts are why every expected .out begins with the lines "a?" and "b?".
        writer.Input(V(a), "a?").Input(V(b), "b?");
    }
    // The sum line is the third line of every expected output, which is why failure reasons say "3
    // 行目". It returns the writer so more figures can be chained.
    Writer& Show() { return writer.Display(J("合計=") + V(s)); }
};

// SetUp writes three cases and saves six programs into the temporary directory. Each test then
// grades some of them through Run, which puts a cases folder and a 200000 instruction limit ahead
// of the test's own arguments.
class Grade : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(cases);
        WriteFile(cases / "c1.in", "2\n2\n");
        WriteFile(cases / "c1.out", "a?\nb?\n合計=4\n");
        // CRLF in both the input and the expected output. right.pg1 still passes c2, so these line
        // ends do not make a case fail.
        WriteFile(cases / "c2.in", "3\r\n4\r\n");
        WriteFile(cases / "c2.out", "a?\r\nb?\r\n合計=7\r\n");
        // Named c10 so the header's order c1, c2, c10 shows cases are sorted by number; plain
        // string order would put c10 before c2.
        WriteFile(cases / "c10.in", "5\n");  // b reads the end of input: 0
        // There is no line end after the last line, and right.pg1 still passes, so a missing final
        // line end is not a difference.
        WriteFile(cases / "c10.out", "a?\nb?\n合計=5");

        {
            Sum right;
            right.writer.Assign(V(right.s) + "=" + V(right.a) + "+" + V(right.b));
            right.Show();
            Save(right.document, "right.pg1");
        }
        {
            Sum wrong;  // a + b*b/2 is a + b for b = 0 and b = 2 only
            wrong.writer.Assign(V(wrong.s) + "=" + V(wrong.a) + "+" + V(wrong.b) + "*" + V(wrong.b) + "/2");
            wrong.Show();
            Save(wrong.document, "wrong.pg1");
        }
        {
            Sum loop;
            // The loop's condition never lets it end, so every case stops at the instruction limit
            // Run sets. That gives the row 上限 上限 上限.
            loop.writer.Loop(ORDER_WHILE, {"&%bt&%"}, 1,
                             [&](Writer& body) { body.Assign(V(loop.s) + "=" + V(loop.a)); });
            loop.Show();
            Save(loop.document, "loop.pg1");
        }
        {
            Sum fault;
            // Integer division: c1 gives 2/2=1 and c2 gives 3/4=0, both wrong answers. In c10, b
            // reads the end of input as 0, so the division faults (異常) instead.
            fault.writer.Assign(V(fault.s) + "=" + V(fault.a) + "/" + V(fault.b));
            fault.Show();
            Save(fault.document, "fault.pg1");
        }
        {
            Sum direct;
            // Direct code is refused for every case. The reason is printed once, as the lines
            // after the explanations show.
            direct.writer.Plain(ORDER_DIRECT, "s = a + b;");
            direct.Show();
            Save(direct.document, "direct.pg1");
        }
        // The leading byte is read as a name length of 5, but only 3 bytes follow. The refusal
        // message quotes exactly these two numbers.
        WriteFile(directory / "damaged.pg1", "\x05" "abc");
    }

    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // ASSERT_EQ in a helper ends only this helper, so SetUp continues after a failed save; the
    // failure is still recorded.
    void Save(CTamar2Doc& document, const std::string& name) {
        ASSERT_EQ(ProgramFile::Save(directory / name, document), std::nullopt);
    }
    std::string Program(const std::string& name) const { return (directory / name).string(); }

    // Both streams are cleared first, so each call's output can be checked on its own. The fixed
    // options go before the caller's arguments.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--cases", cases.string(), "--max-steps", "200000"});
        return GradeCommand::Run(args, out, err);
    }
    // Splits the output at '\n'. A blank line in the middle becomes "", and the final line end
    // adds no extra empty entry.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    TempDirectory directory;
    fs::path cases = directory / "cases";
    std::ostringstream out;
    std::ostringstream err;
};

// A line of the text table as its cells (they are set apart by blanks).
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    // Leading blanks are skipped, so a right-aligned count such as "   3/3" becomes the cell
    // "3/3".
    std::size_t pos = line.find_first_not_of(' ');
    while (pos < line.size()) {
        // When no blank follows, find returns npos; min clamps it to the line's end so the last
        // cell runs to the end.
        const std::size_t gap = std::min(line.find(' ', pos), line.size());
        cells.push_back(line.substr(pos, gap - pos));
        // A run of several blanks counts as one gap. Once only blanks remain, pos reaches
        // line.size() and the loop ends.
        pos = std::min(line.find_first_not_of(' ', gap), line.size());
    }
    return cells;
}

using Row = std::vector<std::string>;

TEST_F(Grade, TheClassGetsARowPerProgramAndAReasonPerFailedCase) {
    std::vector<std::string> files;
    for (const char* name : {"right.pg1", "wrong.pg1", "loop.pg1", "fault.pg1", "direct.pg1", "damaged.pg1"}) {
        files.push_back(Program(name));
    }
    // Exit status 1 means at least one program failed at least one case.
    EXPECT_EQ(Run(files), 1);
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> lines = Lines();
    // The layout is 1 header, 6 rows, 1 blank line and the explanations, which makes at least 23
    // lines. Checking this first keeps the indexing below in range.
    ASSERT_GE(lines.size(), 23u) << out.str();
    // Rows name each program by the path it was given as.
    const std::string d = directory.Path().string() + "/";
    // The passed count comes first and the program comes last, with the cases in number order
    // between them.
    EXPECT_EQ(Cells(lines[0]), (Row{"合格数", "c1", "c2", "c10", "プログラム"}));
    EXPECT_EQ(Cells(lines[1]), (Row{"3/3", "合格", "合格", "合格", d + "right.pg1"}));
    EXPECT_EQ(Cells(lines[2]), (Row{"2/3", "合格", "誤答", "合格", d + "wrong.pg1"}));
    EXPECT_EQ(Cells(lines[3]), (Row{"0/3", "上限", "上限", "上限", d + "loop.pg1"}));
    EXPECT_EQ(Cells(lines[4]), (Row{"0/3", "誤答", "誤答", "異常", d + "fault.pg1"}));
    EXPECT_EQ(Cells(lines[5]), (Row{"0/3", "拒否", "拒否", "拒否", d + "direct.pg1"}));
    EXPECT_EQ(Cells(lines[6]), (Row{"0/3", "拒否", "拒否", "拒否", d + "damaged.pg1"}));
    EXPECT_EQ(lines[7], "");
    // Only programs with a failure are explained, each name followed by one indented line per
    // failed case; right.pg1 does not appear.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 19),
              (std::vector<std::string>{
                  d + "wrong.pg1",
                  "  c2: 誤答: 3 行目: 期待「合計=7」、出力「合計=11」",
                  d + "loop.pg1",
                  "  c1: 上限: 命令数の上限 200000 に達しました",
                  "  c2: 上限: 命令数の上限 200000 に達しました",
                  "  c10: 上限: 命令数の上限 200000 に達しました",
                  d + "fault.pg1",
                  "  c1: 誤答: 3 行目: 期待「合計=4」、出力「合計=1」",
                  "  c2: 誤答: 3 行目: 期待「合計=7」、出力「合計=0」",
                  // The interpreter's own messages, naming the figure and the values.
                  "  c10: 異常: 整数の 0 による割り算です（図形: s=a/b）",
                  d + "direct.pg1",
              }));
    // Only the start is compared, because the reason goes on after it.
    EXPECT_TRUE(lines[19].starts_with("  拒否: このプログラムには直接コードがあります")) << lines[19];
    // Long explanations go on, indented, on the next lines.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{d + "damaged.pg1",
                                        "  拒否: 0 バイト目: プログラム名の長さ 5 バイトがファイルの残り 3",
                                        "    バイトを超えています"}));

    // Two programs that pass everything exit 0. The output is just the header and two rows, with
    // no blank line and no explanations.
    EXPECT_EQ(Run({Program("right.pg1"), Program("right.pg1")}), 0);
    EXPECT_EQ(Lines().size(), 3u) << out.str();  // nothing to explain
}

TEST_F(Grade, TheCsvHoldsTheSameTableForASpreadsheet) {
    // The CSV starts with a UTF-8 BOM and uses CRLF line ends. Its passed count is a bare number
    // (2) rather than "2/3", and a failure cell holds its reason.
    EXPECT_EQ(Run({"--csv", Program("wrong.pg1"), Program("damaged.pg1")}), 1);
    const std::string d = directory.Path().string() + "/";
    // The refusal reason goes in the first case cell only; the cells after it say just 拒否.
    const std::string refused = ",拒否: 0 バイト目: プログラム名の長さ 5 バイトがファイルの残り 3 バイトを超えています";  // once
    EXPECT_EQ(out.str(), "\xEF\xBB\xBF"
                         "プログラム,c1,c2,c10,合格数\r\n" +
                             d + "wrong.pg1,合格,誤答: 3 行目: 期待「合計=7」、出力「合計=11」,合格,2\r\n" +
                             d + "damaged.pg1" + refused + ",拒否,拒否,0\r\n");
}

TEST_F(Grade, EveryLimitEndsACaseWithoutEndingTheBatch) {
    // Time: the instruction limit out of reach.
    EXPECT_EQ(Run({"--max-steps", "18446744073709551615", "--time-limit=0.2", Program("loop.pg1"),
                   Program("right.pg1")}),
              1);
    std::vector<std::string> lines = Lines();
    // 8 lines: header, two rows, a blank line, loop.pg1, and its three case lines.
    ASSERT_EQ(lines.size(), 8u) << out.str();
    // Rows keep the order the programs were given in, so right.pg1 is the second row.
    EXPECT_EQ(Cells(lines[2]), (Row{"3/3", "合格", "合格", "合格", Program("right.pg1")}));
    EXPECT_EQ(lines[4], Program("loop.pg1"));
    EXPECT_EQ(lines[5], "  c1: 上限: 時間の上限 0.2 秒に達しました");

    // Output: a program printing without end stops soon after 1 MB more than expected.
    CTamar2Doc document;
    Writer(NewMain(document, "chatty")).Loop(ORDER_WHILE, {"&%bt&%"}, 1, [](Writer& body) { body.Display("x"); });
    Save(document, "chatty.pg1");
    // The instruction and time limits are set high so that the output limit is the one reached.
    EXPECT_EQ(Run({"--max-steps", "100000000", "--time-limit", "60", Program("chatty.pg1")}), 1);
    lines = Lines();
    // 7 lines: header, one row, a blank line, the program name, and one line for each of the three
    // cases.
    ASSERT_EQ(lines.size(), 7u) << out.str();
    const std::size_t expectedSize = std::string("a?\nb?\n合計=4\n").size();
    // The limit for a case is 1<<20 plus twice its expected output size. For c1, "a?\nb?\n合計=4\n"
    // is 15 bytes in UTF-8 (合計 takes 6), so the limit is 1048576+30=1048606.
    EXPECT_EQ(lines[4], "  c1: 上限: 出力の上限 " + std::to_string((1 << 20) + 2 * expectedSize) + " バイトに達しました");
}

TEST_F(Grade, WithAToleranceNumbersAreComparedAsNumbers) {
    CTamar2Doc document;
    CRoutine& main = NewMain(document, "half");
    const std::string a = AddVariable(main, "a", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    // r is printed after "半分= " with one blank, while the expected line has three blanks before
    // 1.5.
    Writer(main).Input(V(a), "a?").Assign(V(r) + "=" + V(a) + "/2.0").Display(J("半分= ") + V(r));
    Save(document, "half.pg1");
    fs::remove_all(cases);
    fs::create_directory(cases);
    WriteFile(cases / "odd.in", "3\n");
    WriteFile(cases / "odd.out", "a?\n半分=   1.5\n");

    EXPECT_EQ(Run({"--csv", Program("half.pg1")}), 1);
    EXPECT_NE(out.str().find(",誤答: 2 行目: 期待「半分=   1.5」、出力「半分= 1.5"), std::string::npos) << out.str();
    // Even a tolerance of 0 switches to comparing numbers, so the difference in blanks no longer
    // counts and 1.5 matches.
    EXPECT_EQ(Run({"--tolerance", "0", "--csv", Program("half.pg1")}), 0) << out.str();
    EXPECT_EQ(Run({"--tolerance=0.001", Program("half.pg1")}), 0) << out.str();
}

TEST_F(Grade, CaseInputGoesInAsTyped) {
    // The C program reads UTF-8 lines into a buffer of 255 bytes: a line of 85 "あ" (255
    // bytes) and "9" is cut before the 9, which a reads as 0 and b as 9. Counted in CP932
    // (170 bytes), the whole line would fit and b would read the next line, 3. A character
    // CP932 lacks is only text the program skips.
    fs::remove_all(cases);
    fs::create_directory(cases);
    std::string longLine;
    for (int i = 0; i < 85; ++i) {
        longLine += "あ";
    }
    WriteFile(cases / "long.in", longLine + "9\n3\n");
    WriteFile(cases / "long.out", "a?\nb?\n合計=9\n");
    // A four-byte UTF-8 character, then " 2". The expected 合計=5 with b=5 means a gets 0 from this
    // line.
    WriteFile(cases / "emoji.in", "\xF0\x9F\x98\x80 2\n5\n");
    WriteFile(cases / "emoji.out", "a?\nb?\n合計=5\n");
    EXPECT_EQ(Run({Program("right.pg1")}), 0) << out.str() << err.str();
}

TEST_F(Grade, UsageErrorsNameWhatIsWrong) {
    // Each entry pairs the arguments with the message that must come first on the error stream.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases_[] = {
        {{}, "採点するプログラムファイルを指定してください"},
        {{"--max-steps", "0", "a.pg1"}, "--max-steps には 1 以上の整数を指定してください: 0"},
        {{"--max-steps", "-5", "a.pg1"}, "--max-steps には 1 以上の整数を指定してください: -5"},
        {{"--max-steps=1e6", "a.pg1"}, "--max-steps には 1 以上の整数を指定してください: 1e6"},
        {{"--max-steps", "99999999999999999999", "a.pg1"}, "--max-steps には 1 以上の整数を指定してください: 99999999999999999999"},
        {{"--time-limit", "0", "a.pg1"}, "--time-limit には 0 より大きい秒数を指定してください: 0"},
        {{"--time-limit", "inf", "a.pg1"}, "--time-limit には 0 より大きい秒数を指定してください: inf"},
        {{"--time-limit", "5s", "a.pg1"}, "--time-limit には 0 より大きい秒数を指定してください: 5s"},
        {{"--tolerance", "-0.1", "a.pg1"}, "--tolerance には 0 以上の数を指定してください: -0.1"},
        {{"--tolerance", "", "a.pg1"}, "--tolerance には 0 以上の数を指定してください: "},
        {{"--csv=yes", "a.pg1"}, "値を取らないオプションです: --csv=yes"},
        {{"--tolerance"}, "値がありません: --tolerance (許容誤差を指定してください)"},
    };
    for (const auto& c : cases_) {
        SCOPED_TRACE(c.message);
        // Every usage error exits with 2. It prints the message and then the usage text on the
        // error stream, and nothing on the output stream.
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_TRUE(err.str().starts_with("tamarisk-cli grade: " + c.message + "\n使い方: tamarisk-cli grade"))
            << err.str();
        EXPECT_EQ(out.str(), "");
    }

    err.str("");
    // Without --cases the call is a usage error too, even though the program file is fine.
    EXPECT_EQ(GradeCommand::Run({Program("right.pg1")}, out, err), 2);
    EXPECT_TRUE(err.str().starts_with("tamarisk-cli grade: テストケースのフォルダを --cases で指定してください\n"));

    out.str("");
    // --help prints the usage on the output stream and exits 0.
    EXPECT_EQ(GradeCommand::Run({"--help"}, out, err), 0);
    EXPECT_TRUE(out.str().starts_with("使い方: tamarisk-cli grade --cases DIR"));
}

TEST_F(Grade, ACaseFolderThatCannotBeUsedIsAnInputErrorNotAUsageError) {
    // The command was typed right: like a program file that cannot be read, the folder is
    // an input that cannot be used (exit status 1), named without the help.
    const fs::path unpaired = cases / "c3.in";
    const fs::path missing = directory / "missing";
    const fs::path empty = directory / "empty";
    fs::create_directory(empty);
    WriteFile(unpaired, "1\n");
    const struct {
        fs::path folder;
        std::string message;
    } folders[] = {
        {cases, unpaired.string() + " に対応する c3.out がありません"},
        {missing, "テストケースのフォルダを読めません: " + missing.string()},
        {empty, "テストケース (NAME.in と NAME.out の組) がありません: " + empty.string()},
    };
    for (const auto& c : folders) {
        SCOPED_TRACE(c.message);
        out.str("");
        err.str("");
        // Exit status 1, as for any input that cannot be used.
        EXPECT_EQ(GradeCommand::Run({"--cases", c.folder.string(), Program("right.pg1")}, out, err), 1);
        // The error stream holds exactly one line, with no usage text after it.
        EXPECT_EQ(err.str(), "tamarisk-cli grade: " + c.message + "\n");
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
