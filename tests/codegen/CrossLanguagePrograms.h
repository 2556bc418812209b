#pragma once
// Programs of our own that the end-to-end tests of several languages run, each with the
// input it reads and the output the chart means: names that a language cannot take as they
// stand, library functions used outside assignments, floor in an index and relations whose
// right side begins with a number, counted loops whose body changes the count, octal and
// hexadecimal integers.

#include "codegen/GeneratorSamples.h"

// Variables and routines named as words of C and Java, as names the generated C defines or
// calls, with characters no identifier holds, and names that meet once changed; used in
// expressions, indexes, counters, input, direct code and calls.
const SampleProgram& OddNamesProgram();

// mod used only outside assignment texts: in a loop count, in conditions, in the index of
// an array element that is assigned, shown and read into.
const SampleProgram& LibraryUsesProgram();

// floor's result as an array index, and relations whose right side begins with a number
// before a variable ("1+n").
const SampleProgram& IndexesAndRelationsProgram();

// Counted loops whose body changes the count (C tests it before every pass), with a
// continue, a break, a real count and a count of 0.
const SampleProgram& ChangingCountsProgram();

// Integers written as C reads them: octal after a leading 0, hexadecimal after 0x, in
// assignments, an index, a count and a condition; a plain 0 and a real with a leading 0.
const SampleProgram& CLiteralsProgram();
