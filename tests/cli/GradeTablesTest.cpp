// The grade table as text for a terminal and as CSV for a spreadsheet, from one set of
// results holding every outcome, with names a spreadsheet would misread.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/CsvWriter.h"
#include "cli/GradeResults.h"
#include "cli/TextTableWriter.h"
#include "cli/Utf8Text.h"

namespace {

using Kind = GradeOutcome::Kind;

// Two cases and four rows, covering pass, wrong answer, limit, fault and refusal. The name
// "=wrong,1.pg1" starts with "=" and holds a comma, to test the CSV quoting.
GradeResults ClassResults() {
    GradeResults results({"足し算", "b"});
    results.AddRow("right.pg1", {GradeOutcome::Pass(), GradeOutcome::Pass()});
    results.AddRow("=wrong,1.pg1", {GradeOutcome::Pass(), {Kind::Wrong, "2 行目: 期待「6」、出力「\"7\"」"}});
    results.AddRow("loop.pg1",
                   {{Kind::LimitReached, "時間の上限 5 秒に達しました"}, {Kind::Faulted, "0 で割りました"}});
    // The same refusal in every case is what both writers reduce to a single reason.
    const GradeOutcome refused{Kind::Refused, "0 バイト目: 壊れています"};
    results.AddRow("broken.pg1", {refused, refused});
    return results;
}

TEST(GradeTables, TheTextTableAlignsJapaneseAndExplainsWhatDidNotPass) {
    std::ostringstream out;
    TextTableWriter::Write(ClassResults(), out);
    // Columns are padded by display width, not by bytes: "足し算" takes 6 columns, so the b column
    // starts after it.
    EXPECT_EQ(out.str(),
              "合格数  足し算 b     プログラム\n"
              "   2/2  合格   合格  right.pg1\n"
              "   1/2  合格   誤答  =wrong,1.pg1\n"
              "   0/2  上限   異常  loop.pg1\n"
              "   0/2  拒否   拒否  broken.pg1\n"
              "\n"
              "=wrong,1.pg1\n"
              "  b: 誤答: 2 行目: 期待「6」、出力「\"7\"」\n"
              "loop.pg1\n"
              "  足し算: 上限: 時間の上限 5 秒に達しました\n"
              "  b: 異常: 0 で割りました\n"
              "broken.pg1\n"
              "  拒否: 0 バイト目: 壊れています\n");
}

TEST(GradeTables, TenCasesWithJapaneseNamesFitEightyColumns) {
    // Names too wide for the columns are numbered and listed above the table; the program's
    // name comes last, so a long one never pushes the columns apart; explanations wrap,
    // after "、" where they can.
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) {
        names.push_back("足し算" + std::to_string(i));
    }
    GradeResults results(names);
    // Every case passed, so this row has nothing to explain.
    const std::vector<GradeOutcome> passed(10, GradeOutcome::Pass());
    results.AddRow("class/山田太郎.pg1", passed);
    std::vector<GradeOutcome> outcomes = passed;
    // Too long for one line, so the reason breaks after "、" and continues with a four-blank
    // indent.
    outcomes[2] = {Kind::Wrong,
                   "3 行目: 期待「合計は 12345 です。平均は 1234.5 です。」、出力「合計は 12346 です。平均は 1234.6 です。」"};
    outcomes[9] = {Kind::LimitReached, "時間の上限 5 秒に達しました"};
    results.AddRow("class/佐藤花子_第3回課題の提出.pg1", outcomes);
    // Refused in all ten cases, so the reason is printed once, with no case name.
    results.AddRow("田中.pg1", std::vector<GradeOutcome>(10, {Kind::Refused, "直接コードを含みます"}));
    std::ostringstream out;
    TextTableWriter::Write(results, out);
    EXPECT_EQ(out.str(),
              "ケース: 1=足し算1  2=足し算2  3=足し算3  4=足し算4  5=足し算5  6=足し算6\n"
              "        7=足し算7  8=足し算8  9=足し算9  10=足し算10\n"
              "\n"
              "合格数  1    2    3    4    5    6    7    8    9    10    プログラム\n"
              " 10/10  合格 合格 合格 合格 合格 合格 合格 合格 合格 合格  class/山田太郎.pg1\n"
              "  8/10  合格 合格 誤答 合格 合格 合格 合格 合格 合格 上限  class/佐藤花子_第3回課題の提出.pg1\n"
              "  0/10  拒否 拒否 拒否 拒否 拒否 拒否 拒否 拒否 拒否 拒否  田中.pg1\n"
              "\n"
              "class/佐藤花子_第3回課題の提出.pg1\n"
              "  足し算3: 誤答: 3 行目: 期待「合計は 12345 です。平均は 1234.5 です。」、\n"
              "    出力「合計は 12346 です。平均は 1234.6 です。」\n"
              "  足し算10: 上限: 時間の上限 5 秒に達しました\n"
              "田中.pg1\n"
              "  拒否: 直接コードを含みます\n");
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Lines that end with a program name are left out of the check, because a name can be any
        // width.
        if (!line.ends_with(".pg1")) {
            EXPECT_LE(utf8text::ColumnWidth(line), 80u) << line;
        }
    }
}

TEST(GradeTables, AnExplanationBreaksAtABlankElseBetweenCharacters) {
    GradeResults results({"c1"});
    // Each character is 2 columns wide, so the 80 characters take 160 columns.
    std::vector<std::string> characters;  // 80 wide characters without a break
    for (int i = 0; i < 80; ++i) {
        characters.push_back(i % 2 == 0 ? "合" : "計");
    }
    const auto join = [&](std::size_t from, std::size_t to) {
        std::string text;
        for (std::size_t i = from; i < to; ++i) {
            text += characters[i];
        }
        return text;
    };
    results.AddRow("p.pg1", {{Kind::Faulted, "桁あふれです（図形: " + join(0, 80) + "）"}});
    std::ostringstream out;
    TextTableWriter::Write(results, out);
    const std::string explanation = out.str().substr(out.str().find("p.pg1\n  c1"));
    // The first line breaks at the blank after "図形:". After that, each continuation line has a
    // 4-blank indent and 38 characters (76 columns), which adds up to 80; the last 4 characters
    // close the text.
    EXPECT_EQ(explanation, "p.pg1\n"
                           "  c1: 異常: 桁あふれです（図形:\n"
                           "    " + join(0, 38) + "\n"
                           "    " + join(38, 76) + "\n"
                           "    " + join(76, 80) + "）\n");
}

TEST(GradeTables, TheCsvIsQuotedAndNeverStartsAFormula) {
    std::ostringstream out;
    // The field "=wrong,1.pg1" gets a leading apostrophe and is then quoted because of its comma.
    // Quotes inside a field are doubled.
    CsvWriter::Write(ClassResults(), out);
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBF"
              "プログラム,足し算,b,合格数\r\n"
              "right.pg1,合格,合格,2\r\n"
              "\"'=wrong,1.pg1\",合格,\"誤答: 2 行目: 期待「6」、出力「\"\"7\"\"」\",1\r\n"
              "loop.pg1,上限: 時間の上限 5 秒に達しました,異常: 0 で割りました,0\r\n"
              "broken.pg1,拒否: 0 バイト目: 壊れています,拒否,0\r\n");  // the reason once
}

TEST(GradeTables, CsvFields) {
    const struct {
        // A field starting with =, +, -, @, a tab or CR gets an apostrophe; only the first
        // character matters ("a=b" is unchanged). A field holding a comma, quote, CR or LF is
        // quoted. "\r=x" gets both.
        std::string text, field;
    } cases[] = {
        {"", ""},
        {"合格", "合格"},
        {"=1+2", "'=1+2"},
        {"+1", "'+1"},
        {"-3", "'-3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\r=x", "\"'\r=x\""},
        {"a=b", "a=b"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=\"x\",y", "\"'=\"\"x\"\",y\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvWriter::Field(c.text), c.field) << c.text;
    }
}

TEST(GradeTables, OnlyAClassThatPassedEverythingHasPassed) {
    GradeResults results({"a", "b"});
    results.AddRow("one.pg1", {GradeOutcome::Pass(), GradeOutcome::Pass()});
    // AllPassed is true only while every row passes every case.
    EXPECT_TRUE(results.AllPassed());
    results.AddRow("two.pg1", {GradeOutcome::Pass(), {Kind::LimitReached, "x"}});
    EXPECT_FALSE(results.AllPassed());
    // A row whose number of outcomes differs from the number of cases throws.
    EXPECT_THROW(results.AddRow("three.pg1", {GradeOutcome::Pass()}), std::logic_error);
}

}  // namespace
