#include "cli/OutputComparison.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "cli/CaseFolder.h"
#include "cli/Utf8Text.h"

namespace {

// How much of a differing line a description shows.
constexpr std::size_t kShownColumns = 40;

constexpr std::string_view kBlanks = " \t\r\f\v";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A piece of a line: a run of blanks (which only separates), a number or other text.
struct Part {
    enum class Kind { Gap, Number, Text } kind;
    std::string_view text;
    double value = 0;  // for a number
};

// The length of the digits starting at pos.
std::size_t DigitsAt(std::string_view line, std::size_t pos) {
    std::size_t end = pos;
    while (end < line.size() && IsDigit(line[end])) {
        ++end;
    }
    return end - pos;
}

// The length of "inf" or "nan" (any case) at pos, standing alone as printf writes them
// ("info" is a word, not infinity); 0 when there is none.
std::size_t NonFiniteAt(std::string_view line, std::size_t pos) {
    if (pos > 0 && IsLetter(line[pos - 1])) {
        return 0;
    }
    std::string word(line.substr(pos, 3));
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c | 0x20; });
    if ((word != "inf" && word != "nan") || (pos + 3 < line.size() && IsLetter(line[pos + 3]))) {
        return 0;
    }
    return 3;
}

// The length of the number C's printf could have written at pos, sign included: digits
// with a point and more digits, an exponent with its digits, or inf and nan; 0 when there
// is none. A point without digits after it stays text, as the end of a sentence.
std::size_t NumberAt(std::string_view line, std::size_t pos) {
    std::size_t end = pos;
    if (line[end] == '+' || line[end] == '-') {
        ++end;
    }
    if (end < line.size()) {
        if (const std::size_t length = NonFiniteAt(line, end)) {
            return end + length - pos;
        }
    }
    const std::size_t whole = DigitsAt(line, end);
    end += whole;
    std::size_t fraction = 0;
    if (end < line.size() && line[end] == '.') {
        fraction = DigitsAt(line, end + 1);
        end += fraction > 0 ? fraction + 1 : 0;
    }
    if (whole == 0 && fraction == 0) {
        return 0;
    }
    if (end < line.size() && (line[end] == 'e' || line[end] == 'E')) {
        const std::size_t sign = end + 1 < line.size() && (line[end + 1] == '+' || line[end + 1] == '-');
        if (const std::size_t exponent = DigitsAt(line, end + 1 + sign)) {
            end += 1 + sign + exponent;
        }
    }
    return end - pos;
}

double NumberValue(std::string_view number) {
    const bool negative = number.starts_with('-');
    if (number.starts_with('+') || negative) {
        number.remove_prefix(1);
    }
    double value = 0;
    if (NonFiniteAt(number, 0) > 0) {
        value = (number[0] | 0x20) == 'i' ? HUGE_VAL : NAN;
    } else {
        std::from_chars(number.data(), number.data() + number.size(), value);
    }
    return negative ? -value : value;
}

// The line as parts; blanks at either end hold nothing.
std::vector<Part> SplitParts(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    line = line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
    std::vector<Part> parts;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (kBlanks.find(line[pos]) != std::string_view::npos) {
            const std::size_t end = line.find_first_not_of(kBlanks, pos);
            parts.push_back({Part::Kind::Gap, line.substr(pos, end - pos)});
            pos = end;
        } else if (const std::size_t length = NumberAt(line, pos)) {
            const std::string_view number = line.substr(pos, length);
            parts.push_back({Part::Kind::Number, number, NumberValue(number)});
            pos += length;
        } else {
            // Text runs on to a blank or a number; a UTF-8 character's bytes are never either.
            std::size_t end = pos + 1;
            while (end < line.size() && kBlanks.find(line[end]) == std::string_view::npos && NumberAt(line, end) == 0) {
                ++end;
            }
            parts.push_back({Part::Kind::Text, line.substr(pos, end - pos)});
            pos = end;
        }
    }
    return parts;
}

std::optional<std::string> LineAt(const std::vector<std::string>& lines, std::size_t index) {
    if (index >= lines.size()) {
        return std::nullopt;
    }
    return lines[index];
}

std::string Quoted(const std::string& line) {
    return "「" + utf8text::Shorten(utf8text::Visible(line), kShownColumns) + "」";
}

}  // namespace

std::optional<OutputMismatch> OutputComparison::Compare(std::string_view expected, std::string_view printed) const {
    const std::vector<std::string> expectedLines = CaseFolder::SplitLines(expected);
    const std::vector<std::string> printedLines = CaseFolder::SplitLines(printed);
    const std::size_t count = std::max(expectedLines.size(), printedLines.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::string> want = LineAt(expectedLines, i);
        std::optional<std::string> got = LineAt(printedLines, i);
        // With a tolerance a missing line holds nothing, as a blank one: blank lines at the
        // end do not count.
        const bool same = tolerance_ ? LinesEqual(want.value_or(""), got.value_or("")) : want == got;
        if (!same) {
            return OutputMismatch{i + 1, std::move(want), std::move(got)};
        }
    }
    return std::nullopt;
}

bool OutputComparison::LinesEqual(std::string_view expected, std::string_view printed) const {
    const std::vector<Part> want = SplitParts(expected);
    const std::vector<Part> got = SplitParts(printed);
    return std::equal(want.begin(), want.end(), got.begin(), got.end(), [this](const Part& a, const Part& b) {
        if (a.kind != b.kind) {
            return false;
        }
        switch (a.kind) {
        case Part::Kind::Gap:
            return true;
        case Part::Kind::Text:
            return a.text == b.text;
        case Part::Kind::Number:
            return NumbersEqual(a.value, b.value);
        }
        return false;
    });
}

bool OutputComparison::NumbersEqual(double expected, double printed) const {
    if (std::isnan(expected) || std::isnan(printed)) {
        return std::isnan(expected) && std::isnan(printed);
    }
    if (std::isinf(expected) || std::isinf(printed)) {
        return expected == printed;
    }
    const double scale = std::max({1.0, std::fabs(expected), std::fabs(printed)});
    return std::fabs(expected - printed) <= *tolerance_ * scale;
}

std::string OutputComparison::Describe(const OutputMismatch& mismatch) {
    std::string text = std::to_string(mismatch.line) + " 行目: ";
    if (!mismatch.expected) {
        return text + "余分な出力" + Quoted(*mismatch.printed);
    }
    text += "期待" + Quoted(*mismatch.expected) + "、";
    return text + (mismatch.printed ? "出力" + Quoted(*mismatch.printed) : std::string("出力なし"));
}
