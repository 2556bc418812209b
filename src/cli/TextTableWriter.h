#pragma once
// Writes grades as a text table for a terminal: a header line (program, one column per
// case, the number passed), one line per program with a short word per case, columns
// aligned for Japanese characters two columns wide. After the table, one line per case
// that did not pass, with the first differing line or the reason; a refused program has a
// single line with its reason.

#include <iosfwd>

class GradeResults;

class TextTableWriter {
public:
    static void Write(const GradeResults& results, std::ostream& out);
};
