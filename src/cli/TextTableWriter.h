#pragma once
// Writes grades as a text table for a terminal 80 columns wide: a line per program with
// the number passed, a two-character word per case and the program's name last (a long
// name runs on without pushing the columns apart). The cases' names head their columns
// when they leave room for the programs' names; else the columns are numbered and a legend
// above the table names the cases. After the table, under each program that did not pass
// everything, a line per case it did not pass with the first differing line or the reason
// (a refused program: one line with its reason), wrapped to the terminal's width.

#include <iosfwd>

class GradeResults;

class TextTableWriter {
public:
    static void Write(const GradeResults& results, std::ostream& out);
};
