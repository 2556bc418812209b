#pragma once
// Compares what a program printed with what a test case expects, both UTF-8 with LF line
// ends. Exactly: line by line, every character counts, but a missing line end after the
// last line does not. With a tolerance: line by line, each line as parts of text and
// numbers (as C's printf writes them, "4.500000", "-1e+06", "inf", "nan", also within text
// such as "合計=4.5"); runs of blanks only separate parts, blanks at either end of a line
// and blank lines at the end do not count, text must be the same and two numbers differ
// by at most the tolerance (for numbers beyond 1 in size, the tolerance times the larger).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where the printed text first differs from the expected text.
struct OutputMismatch {
    std::size_t line = 0;                 // 1-based, in the printed text
    std::optional<std::string> expected;  // the expected line there; nothing past its end
    std::optional<std::string> printed;   // the printed line; nothing past its end
};

class OutputComparison {
public:
    static OutputComparison Exact() { return OutputComparison(std::nullopt); }
    static OutputComparison WithTolerance(double tolerance) { return OutputComparison(tolerance); }

    std::optional<OutputMismatch> Compare(std::string_view expected, std::string_view printed) const;

    // "N 行目: 期待「…」、出力「…」", long lines shortened.
    static std::string Describe(const OutputMismatch& mismatch);

private:
    explicit OutputComparison(std::optional<double> tolerance) : tolerance_(tolerance) {}

    bool LinesEqual(std::string_view expected, std::string_view printed) const;
    bool NumbersEqual(double expected, double printed) const;

    std::optional<double> tolerance_;
};
