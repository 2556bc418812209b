#include "cli/TextTableWriter.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/GradeResults.h"
#include "cli/Utf8Text.h"

namespace {

using Line = std::vector<std::string>;

std::vector<Line> TableLines(const GradeResults& results) {
    std::vector<Line> lines;
    lines.push_back(results.Headers());
    const std::string caseCount = std::to_string(results.CaseNames().size());
    for (const GradeResults::Row& row : results.Rows()) {
        Line line{utf8text::Visible(row.program)};
        for (const GradeOutcome& outcome : row.outcomes) {
            line.push_back(outcome.ShortText());
        }
        line.push_back(std::to_string(row.PassedCount()) + "/" + caseCount);
        lines.push_back(std::move(line));
    }
    return lines;
}

void WriteAligned(const std::vector<Line>& lines, std::ostream& out) {
    std::vector<std::size_t> widths(lines.front().size(), 0);
    for (const Line& line : lines) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            widths[column] = std::max(widths[column], utf8text::ColumnWidth(line[column]));
        }
    }
    for (const Line& line : lines) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            out << line[column];
            if (column + 1 < line.size()) {
                out << std::string(widths[column] - utf8text::ColumnWidth(line[column]) + 2, ' ');
            }
        }
        out << "\n";
    }
}

void WriteDetails(const GradeResults& results, std::ostream& out) {
    bool first = true;
    const auto detailLine = [&](const std::string& where, const GradeOutcome& outcome) {
        // A fault or a refusal quotes the program's own texts.
        out << (first ? "\n" : "") << utf8text::Visible(where) << ": " << utf8text::Visible(outcome.FullText()) << "\n";
        first = false;
    };
    for (const GradeResults::Row& row : results.Rows()) {
        if (const GradeOutcome* refusal = row.Refusal()) {
            detailLine(row.program, *refusal);
            continue;
        }
        for (std::size_t i = 0; i < row.outcomes.size(); ++i) {
            if (row.outcomes[i].kind != GradeOutcome::Kind::Passed) {
                detailLine(row.program + " " + results.CaseNames()[i], row.outcomes[i]);
            }
        }
    }
}

}  // namespace

void TextTableWriter::Write(const GradeResults& results, std::ostream& out) {
    WriteAligned(TableLines(results), out);
    WriteDetails(results, out);
}
