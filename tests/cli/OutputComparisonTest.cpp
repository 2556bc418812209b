// Comparing a program's output with the expected output, exactly and with a tolerance,
// and the first differing line each way reports.

#include "cli/OutputComparison.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string expected;
    std::string printed;
    std::optional<OutputMismatch> mismatch;
};

OutputMismatch At(std::size_t line, std::optional<std::string> expected, std::optional<std::string> printed) {
    return {line, std::move(expected), std::move(printed)};
}

void Check(const OutputComparison& comparison, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE("expected [" + c.expected + "] printed [" + c.printed + "]");
        const std::optional<OutputMismatch> mismatch = comparison.Compare(c.expected, c.printed);
        ASSERT_EQ(mismatch.has_value(), c.mismatch.has_value());
        if (mismatch) {
            EXPECT_EQ(mismatch->line, c.mismatch->line);
            EXPECT_EQ(mismatch->expected, c.mismatch->expected);
            EXPECT_EQ(mismatch->printed, c.mismatch->printed);
        }
    }
}

TEST(OutputComparison, ExactlyEveryCharacterOfEveryLineCounts) {
    Check(OutputComparison::Exact(), {
        {"1\n2\n", "1\n2\n", std::nullopt},
        {"1\n2", "1\n2\n", std::nullopt},  // the last line end may be missing on either side
        {"", "", std::nullopt},
        {"1\n2\n3\n", "1\n5\n3\n", At(2, "2", "5")},
        {"1\n", "1 \n", At(1, "1", "1 ")},
        {"3.5\n", "3.50\n", At(1, "3.5", "3.50")},
        {"1\n2\n", "1\n", At(2, "2", std::nullopt)},
        {"1\n", "1\n2\n", At(2, std::nullopt, "2")},
        {"1\n", "1\n\n", At(2, std::nullopt, "")},
        {"答え 3\n", "答え 3\n", std::nullopt},
    });
}

TEST(OutputComparison, WithAToleranceEachLineIsTextAndNumbersWithBlanksOnlySeparating) {
    Check(OutputComparison::WithTolerance(1e-3), {
        {"3.1416\n", "3.141593\n", std::nullopt},
        {"合計=4.5\n", "合計=4.500000\n", std::nullopt},  // a number inside text, as %f prints it
        {"x=1 y=2\n", "x=1.0001 y=1.9999\n", std::nullopt},
        {"平均 2.5点\n", "平均    2.50点\n", std::nullopt},
        {"  1  2\t\t3 \n", "1 2 3\n", std::nullopt},  // runs of blanks, and blanks at either end
        {"5\n", "+5\n", std::nullopt},
        {"x=-0.5\n", "x=-0.5004\n", std::nullopt},
        {"1.5e3\n", "1500.2\n", std::nullopt},
        {"1e+06\n", "1000500\n", std::nullopt},  // beyond 1, the tolerance is relative
        {"1000000\n", "1001500\n", At(1, "1000000", "1001500")},
        {"0.5\n", "0.502\n", At(1, "0.5", "0.502")},
        {"x=-1\n", "x=1\n", At(1, "x=-1", "x=1")},
        {"a-1\n", "a+1\n", At(1, "a-1", "a+1")},
        {"1 2\n", "12\n", At(1, "1 2", "12")},  // blanks separate numbers
        {"合計=4.5\n", "合計= 4.5\n", At(1, "合計=4.5", "合計= 4.5")},  // they separate, so they count
        {"合計=4.5\n", "合 計=4.5\n", At(1, "合計=4.5", "合 計=4.5")},
        {"答えは3.\n", "答えは3.0.\n", std::nullopt},  // a point after a number ends a sentence
        {"1e\n", "1.0e\n", std::nullopt},  // an exponent needs its digits
        {"info 1\n", "info 1\n", std::nullopt},
        {"info 1\n", "inf 1\n", At(1, "info 1", "inf 1")},
        {"inf -inf nan\n", "inf -inf -nan\n", std::nullopt},  // as printf writes them
        {"INF NAN\n", "inf nan\n", std::nullopt},
        {"inf\n", "1e308\n", At(1, "inf", "1e308")},
        {"nan\n", "0\n", At(1, "nan", "0")},
        {"1\n2\n", "1 2\n", At(1, "1", "1 2")},  // line ends count
        {"a\nb\nc\n", "a\nb\nd\n", At(3, "c", "d")},
        {"1\n2\n", "1\n", At(2, "2", std::nullopt)},
        {"1\n", "1\n2\n", At(2, std::nullopt, "2")},
        {"1\n", "1\n\n  \n", std::nullopt},  // blank lines at the end hold nothing
        {"1\n\n3\n", "1\n3\n", At(2, "", "3")},
    });
    Check(OutputComparison::WithTolerance(0), {
        {"2.50\n", "2.5\n", std::nullopt},
        {"2.5\n", "2.5000001\n", At(1, "2.5", "2.5000001")},
    });
}

TEST(OutputComparison, DescribesTheDifferenceWithLongLinesShortened) {
    EXPECT_EQ(OutputComparison::Describe(At(2, "6", "7")), "2 行目: 期待「6」、出力「7」");
    EXPECT_EQ(OutputComparison::Describe(At(3, "6", std::nullopt)), "3 行目: 期待「6」、出力なし");
    EXPECT_EQ(OutputComparison::Describe(At(4, std::nullopt, "")), "4 行目: 余分な出力「」");
    const std::string longLine(30, 'x');
    const std::string japanese = "あいうえおかきくけこさしすせそたちつてと";  // 40 columns: fits
    EXPECT_EQ(OutputComparison::Describe(At(1, japanese + "な", longLine + japanese)),
              "1 行目: 期待「あいうえおかきくけこさしすせそたちつて…」、出力「" + longLine + "あいうえ…」");
    EXPECT_EQ(OutputComparison::Describe(At(1, japanese, "a")), "1 行目: 期待「" + japanese + "」、出力「a」");
}

TEST(OutputComparison, ControlCharactersAProgramPrintsNeverReachTheTerminal) {
    // An escape sequence would clear the teacher's screen; a carriage return would hide the
    // start of the line; a tab would break the table's columns.
    EXPECT_EQ(OutputComparison::Describe(At(1, "ok", "\x1B[2J\x1B]0;title\x07gone\rcover\tx\x7F")),
              "1 行目: 期待「ok」、出力「^[[2J^[]0;title^Ggone^Mcover^Ix^?」");
}

}  // namespace
