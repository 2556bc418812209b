#pragma once
// Writes grades as CSV for a spreadsheet (RFC 4180: fields with a comma, a quote or a line
// end are quoted, quotes doubled, records end with CR LF), UTF-8 with a byte order mark
// so that a spreadsheet reads the Japanese texts right. A header record (program, the
// cases, the number passed), then one record per program whose case fields hold the word
// and its detail (a refused program's reason only in its first case). A field that starts like a formula ("=", "+", "-", "@", a tab or a CR)
// gets a "'" in front, so a spreadsheet shows it and never evaluates it.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class GradeResults;

class CsvWriter {
public:
    static void Write(const GradeResults& results, std::ostream& out);
    // One field as written: guarded, then quoted when it must be.
    static std::string Field(std::string_view text);
    static void WriteRecord(const std::vector<std::string>& fields, std::ostream& out);
};
