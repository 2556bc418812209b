/*
 * Writes grade results as CSV records after a UTF-8 byte order mark, with each field guarded
 * against formula evaluation, quoted when needed, joined by commas and ended by CR LF.
 */
#include "cli/CsvWriter.h"

#include <ostream>

#include "cli/GradeResults.h"

std::string CsvWriter::Field(std::string_view text) {
    std::string field;
    // "-3" becomes "'-3"; the guard is added first, so the quoting check below also sees the
    // guarded text.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        field = "'";
    }
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        // Each quote is doubled inside the surrounding quotes: a"b is written as "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

void CsvWriter::WriteRecord(const std::vector<std::string>& fields, std::ostream& out) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out << (i > 0 ? "," : "") << Field(fields[i]);
    }
    out << "\r\n";
}

void CsvWriter::Write(const GradeResults& results, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    WriteRecord(results.Headers(), out);
    for (const GradeResults::Row& row : results.Rows()) {
        std::vector<std::string> fields{row.program};
        for (const GradeOutcome& outcome : row.outcomes) {
            // A refused program's reason is the same in every case: told once.
            const bool told = row.Refusal() && fields.size() > 1;
            fields.push_back(told ? std::string(outcome.Label()) : outcome.FullText());
        }
        fields.push_back(std::to_string(row.PassedCount()));
        WriteRecord(fields, out);
    }
}
