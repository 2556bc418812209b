#pragma once
// Programs of our own that the end-to-end tests of several languages run, each with the
// input it reads and the output the chart means: library functions used outside
// assignments.

#include "codegen/GeneratorSamples.h"

// mod used only outside assignment texts: in a loop count, in conditions, in the index of
// an array element that is assigned, shown and read into.
const SampleProgram& LibraryUsesProgram();
