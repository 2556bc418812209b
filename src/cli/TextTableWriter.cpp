#include "cli/TextTableWriter.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/GradeResults.h"
#include "cli/Utf8Text.h"

namespace {

// The width of the terminal the table is laid out for.
constexpr std::size_t kTerminalColumns = 80;
// Columns left for the programs' names when the cases' names head their columns.
constexpr std::size_t kNameRoom = 20;
constexpr std::string_view kScoreHeader = "合格数";
constexpr std::string_view kProgramHeader = "プログラム";
constexpr std::string_view kWideGap = "  ";
// Every word of the table's cells is two wide characters.
constexpr std::size_t kCellColumns = 4;
// Where an explanation goes on when it is wrapped.
constexpr std::size_t kDetailIndent = 2;
constexpr std::size_t kContinuationIndent = 4;

std::string Padded(const std::string& text, std::size_t columns) {
    return text + std::string(columns - std::min(columns, utf8text::ColumnWidth(text)), ' ');
}

// The bytes of the UTF-8 character starting with lead (a stray byte alone).
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// Writes text after a first prefix, wrapped at the terminal's width with later lines
// indented; a line breaks after "、" or at blanks where it can, else between characters.
void WriteWrapped(std::string_view prefix, std::string_view text, std::size_t indent, std::ostream& out) {
    constexpr std::string_view kComma = "、";
    std::string line(prefix);
    std::size_t columns = utf8text::ColumnWidth(line);
    bool lineHasText = false;
    // Where the last break would end the line (in line) and start the next (in text).
    std::size_t lineEnd = std::string::npos;
    std::size_t nextStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = std::min(CharacterLength(text[pos]), text.size() - pos);
        const std::string_view character = text.substr(pos, length);
        const std::size_t width = utf8text::ColumnWidth(character);
        if (columns + width > kTerminalColumns && lineHasText) {
            if (lineEnd == std::string::npos) {
                lineEnd = line.size();
                nextStart = pos;
            }
            out << line.substr(0, lineEnd) << "\n";
            line = std::string(indent, ' ');
            columns = indent;
            lineHasText = false;
            lineEnd = std::string::npos;
            pos = std::min(text.find_first_not_of(' ', nextStart), text.size());
            continue;
        }
        if (character == " " && lineHasText && line.back() != ' ') {
            lineEnd = line.size();
            nextStart = pos;
        }
        line += character;
        columns += width;
        lineHasText = true;
        pos += length;
        if (character == kComma) {
            lineEnd = line.size();
            nextStart = pos;
        }
    }
    out << line << "\n";
}

// Whether the cases' names can head their columns and leave room for the programs' names;
// else the columns are numbered from 1.
bool CaseNamesFit(const GradeResults& results) {
    std::size_t columns = utf8text::ColumnWidth(kScoreHeader) + 2 * kWideGap.size();
    for (const std::string& name : results.CaseNames()) {
        columns += std::max(utf8text::ColumnWidth(utf8text::Visible(name)), kCellColumns) + 1;
    }
    return columns + kNameRoom <= kTerminalColumns;
}

std::vector<std::string> CaseHeadings(const GradeResults& results, bool namesFit) {
    std::vector<std::string> headings;
    for (std::size_t i = 0; i < results.CaseNames().size(); ++i) {
        headings.push_back(namesFit ? utf8text::Visible(results.CaseNames()[i]) : std::to_string(i + 1));
    }
    return headings;
}

// "ケース: 1=足し算1  2=足し算2 …", when the columns are numbered.
void WriteCaseLegend(const GradeResults& results, std::ostream& out) {
    std::string legend;
    for (std::size_t i = 0; i < results.CaseNames().size(); ++i) {
        legend += (i > 0 ? std::string(kWideGap) : "") + std::to_string(i + 1) + "=" +
                  utf8text::Visible(results.CaseNames()[i]);
    }
    constexpr std::string_view kPrefix = "ケース: ";
    WriteWrapped(kPrefix, legend, utf8text::ColumnWidth(kPrefix), out);
    out << "\n";
}

// A line per program: the number passed, a word per case, then the program's name last,
// where a long name only runs on and never pushes the columns apart.
void WriteTable(const GradeResults& results, const std::vector<std::string>& headings, std::ostream& out) {
    std::vector<std::size_t> widths;
    for (const std::string& heading : headings) {
        widths.push_back(std::max(utf8text::ColumnWidth(heading), kCellColumns));
    }
    const std::size_t scoreWidth = utf8text::ColumnWidth(kScoreHeader);
    const auto writeLine = [&](const std::string& score, const std::vector<std::string>& cells, const std::string& name) {
        out << std::string(scoreWidth - std::min(scoreWidth, utf8text::ColumnWidth(score)), ' ') << score << kWideGap;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out << (i + 1 < cells.size() ? Padded(cells[i], widths[i] + 1) : Padded(cells[i], widths[i]));
        }
        out << kWideGap << name << "\n";
    };
    writeLine(std::string(kScoreHeader), headings, std::string(kProgramHeader));
    const std::string caseCount = std::to_string(results.CaseNames().size());
    for (const GradeResults::Row& row : results.Rows()) {
        std::vector<std::string> cells;
        for (const GradeOutcome& outcome : row.outcomes) {
            cells.emplace_back(outcome.Label());
        }
        writeLine(std::to_string(row.PassedCount()) + "/" + caseCount, cells, utf8text::Visible(row.program));
    }
}

// Under the name of each program that did not pass everything, a line per case it did not
// pass (or one line with the reason it was refused), wrapped to the terminal.
void WriteDetails(const GradeResults& results, std::ostream& out) {
    bool first = true;
    for (const GradeResults::Row& row : results.Rows()) {
        if (row.PassedCount() == row.outcomes.size()) {
            continue;
        }
        out << (first ? "\n" : "") << utf8text::Visible(row.program) << "\n";
        first = false;
        const std::string indent(kDetailIndent, ' ');
        if (const GradeOutcome* refusal = row.Refusal()) {
            // A refusal quotes the program's own texts, as a fault does.
            WriteWrapped(indent, utf8text::Visible(refusal->FullText()), kContinuationIndent, out);
            continue;
        }
        for (std::size_t i = 0; i < row.outcomes.size(); ++i) {
            if (row.outcomes[i].kind != GradeOutcome::Kind::Passed) {
                WriteWrapped(indent + utf8text::Visible(results.CaseNames()[i]) + ": ",
                             utf8text::Visible(row.outcomes[i].FullText()), kContinuationIndent, out);
            }
        }
    }
}

}  // namespace

void TextTableWriter::Write(const GradeResults& results, std::ostream& out) {
    const bool namesFit = CaseNamesFit(results);
    if (!namesFit) {
        WriteCaseLegend(results, out);
    }
    WriteTable(results, CaseHeadings(results, namesFit), out);
    WriteDetails(results, out);
}
