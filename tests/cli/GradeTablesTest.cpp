// The grade table as text for a terminal and as CSV for a spreadsheet, from one set of
// results holding every outcome, with names a spreadsheet would misread.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/CsvWriter.h"
#include "cli/GradeResults.h"
#include "cli/TextTableWriter.h"

namespace {

using Kind = GradeOutcome::Kind;

GradeResults ClassResults() {
    GradeResults results({"足し算", "b"});
    results.AddRow("right.pg1", {GradeOutcome::Pass(), GradeOutcome::Pass()});
    results.AddRow("=wrong,1.pg1", {GradeOutcome::Pass(), {Kind::Wrong, "2 行目: 期待「6」、出力「\"7\"」", 2}});
    results.AddRow("loop.pg1",
                   {{Kind::LimitReached, "時間の上限 5 秒に達しました"}, {Kind::Faulted, "0 で割りました"}});
    const GradeOutcome refused{Kind::Refused, "0 バイト目: 壊れています"};
    results.AddRow("broken.pg1", {refused, refused});
    return results;
}

TEST(GradeTables, TheTextTableAlignsJapaneseAndExplainsWhatDidNotPass) {
    std::ostringstream out;
    TextTableWriter::Write(ClassResults(), out);
    EXPECT_EQ(out.str(),
              "プログラム    足し算  b                合格数\n"
              "right.pg1     合格    合格             2/2\n"
              "=wrong,1.pg1  合格    不一致 (2 行目)  1/2\n"
              "loop.pg1      上限    異常終了         0/2\n"
              "broken.pg1    拒否    拒否             0/2\n"
              "\n"
              "=wrong,1.pg1 b: 不一致: 2 行目: 期待「6」、出力「\"7\"」\n"
              "loop.pg1 足し算: 上限: 時間の上限 5 秒に達しました\n"
              "loop.pg1 b: 異常終了: 0 で割りました\n"
              "broken.pg1: 拒否: 0 バイト目: 壊れています\n");
}

TEST(GradeTables, TheTextTableShowsControlCharactersOfAProgramAsCarets) {
    GradeResults results({"c1"});
    results.AddRow("a\tb.pg1", {{Kind::Faulted, "整数の 0 による割り算です（図形: \x1B[2J\x1B[31mx=1/y）"}});
    std::ostringstream out;
    TextTableWriter::Write(results, out);
    EXPECT_EQ(out.str(),
              "プログラム  c1        合格数\n"
              "a^Ib.pg1    異常終了  0/1\n"
              "\n"
              "a^Ib.pg1 c1: 異常終了: 整数の 0 による割り算です（図形: ^[[2J^[[31mx=1/y）\n");
}

TEST(GradeTables, TheCsvIsQuotedAndNeverStartsAFormula) {
    std::ostringstream out;
    CsvWriter::Write(ClassResults(), out);
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBF"
              "プログラム,足し算,b,合格数\r\n"
              "right.pg1,合格,合格,2\r\n"
              "\"'=wrong,1.pg1\",合格,\"不一致: 2 行目: 期待「6」、出力「\"\"7\"\"」\",1\r\n"
              "loop.pg1,上限: 時間の上限 5 秒に達しました,異常終了: 0 で割りました,0\r\n"
              "broken.pg1,拒否: 0 バイト目: 壊れています,拒否: 0 バイト目: 壊れています,0\r\n");
}

TEST(GradeTables, CsvFields) {
    const struct {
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
    EXPECT_TRUE(results.AllPassed());
    results.AddRow("two.pg1", {GradeOutcome::Pass(), {Kind::LimitReached, "x"}});
    EXPECT_FALSE(results.AllPassed());
    EXPECT_THROW(results.AddRow("three.pg1", {GradeOutcome::Pass()}), std::logic_error);
}

}  // namespace
