#pragma once
// Random chart programs for differential runs of the generators. Each is built from its
// seed alone and keeps to what every language writes with one meaning: loops that end
// (counted loops of a few passes, while and repeat loops driven by a counter raised first
// in their body), gotos only forward and out of loops, integer input, divisions only by
// constants. What such a program means is what the C generator's program prints when gcc
// runs it; every other language must print the same values.

#include <optional>
#include <string>
#include <vector>

#include "codegen/GeneratorSamples.h"
#include "model/Host.h"

struct RandomProgramOptions {
    bool gotos = true;      // forward gotos (a language may refuse them)
    bool functions = true;  // library functions (a language may refuse them)
};

// The program of the seed, named "random<seed>" and, when it leaves something out,
// "_nogoto" and "_nofunction" after it; its expected output is left empty.
SampleProgram RandomSample(unsigned seed, const RandomProgramOptions& options);
std::vector<SampleProgram> RandomSamples(unsigned firstSeed, int count, const RandomProgramOptions& options);

// How many random programs a suite runs: TAMARISK_RANDOM_PROGRAMS when set (a developer runs
// hundreds), else 25.
int RandomProgramCount();
// The text form they are written in: Shift_JIS with CR LF when TAMARISK_RANDOM_FORM is
// "sjis", else UTF-8 with LF.
TextForm RandomProgramForm();

// What the sample's C program prints on its input, built with gcc; nothing when gcc is
// missing or the program does not build. Remembered per sample name for the whole run.
std::optional<std::string> CReferenceOutput(const SampleProgram& sample);

// True when the output holds a number too large for every language to hold the same way
// (integers past 32 bits, reals past COBOL's eight integer digits).
bool PrintsHugeValues(const std::string& output);
