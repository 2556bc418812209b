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

struct Word {
    std::string_view text;
    std::size_t line;  // 0-based
};

std::vector<Word> SplitWords(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    std::vector<Word> words;
    std::size_t line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (kBlanks.find(text[pos]) != std::string_view::npos) {
            line += text[pos] == '\n';
            ++pos;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(kBlanks, pos), text.size());
        words.push_back({text.substr(pos, end - pos), line});
        pos = end;
    }
    return words;
}

// The word as a finite number, when the whole word is one ("+" allowed in front, as printf's
// "%+d" writes it).
std::optional<double> AsNumber(std::string_view word) {
    if (word.starts_with('+')) {
        word.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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
    return tolerance_ ? CompareWords(expected, printed) : CompareLines(expected, printed);
}

std::optional<OutputMismatch> OutputComparison::CompareLines(std::string_view expected,
                                                             std::string_view printed) const {
    const std::vector<std::string> expectedLines = CaseFolder::SplitLines(expected);
    const std::vector<std::string> printedLines = CaseFolder::SplitLines(printed);
    const std::size_t count = std::max(expectedLines.size(), printedLines.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::string> want = LineAt(expectedLines, i);
        std::optional<std::string> got = LineAt(printedLines, i);
        if (want != got) {
            return OutputMismatch{i + 1, std::move(want), std::move(got)};
        }
    }
    return std::nullopt;
}

std::optional<OutputMismatch> OutputComparison::CompareWords(std::string_view expected,
                                                             std::string_view printed) const {
    const std::vector<Word> expectedWords = SplitWords(expected);
    const std::vector<Word> printedWords = SplitWords(printed);
    const std::size_t common = std::min(expectedWords.size(), printedWords.size());
    std::size_t i = 0;
    while (i < common && WordsEqual(expectedWords[i].text, printedWords[i].text)) {
        ++i;
    }
    if (i == expectedWords.size() && i == printedWords.size()) {
        return std::nullopt;
    }
    const std::vector<std::string> expectedLines = CaseFolder::SplitLines(expected);
    const std::vector<std::string> printedLines = CaseFolder::SplitLines(printed);
    const std::optional<std::string> want =
        i < expectedWords.size() ? LineAt(expectedLines, expectedWords[i].line) : std::nullopt;
    if (i < printedWords.size()) {
        const std::size_t line = printedWords[i].line;
        return OutputMismatch{line + 1, want, LineAt(printedLines, line)};
    }
    return OutputMismatch{printedLines.size() + 1, want, std::nullopt};
}

bool OutputComparison::WordsEqual(std::string_view expected, std::string_view printed) const {
    if (expected == printed) {
        return true;
    }
    const std::optional<double> want = AsNumber(expected);
    const std::optional<double> got = AsNumber(printed);
    if (!want || !got) {
        return false;
    }
    const double scale = std::max({1.0, std::fabs(*want), std::fabs(*got)});
    return std::fabs(*want - *got) <= *tolerance_ * scale;
}

std::string OutputComparison::Describe(const OutputMismatch& mismatch) {
    std::string text = std::to_string(mismatch.line) + " 行目: ";
    if (!mismatch.expected) {
        return text + "余分な出力" + Quoted(*mismatch.printed);
    }
    text += "期待" + Quoted(*mismatch.expected) + "、";
    return text + (mismatch.printed ? "出力" + Quoted(*mismatch.printed) : std::string("出力なし"));
}
