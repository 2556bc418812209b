#pragma once
// Random chart programs for differential runs of the generators. Each is built from its
// seed alone and keeps to what every language writes with one meaning: loops that end
// (counted loops of at most five passes, while and repeat loops driven by a counter raised
// first in their body), gotos only forward and out of loops, divisors that are never zero,
// array indexes that stay inside the array. What such a program means is what the C
// generator's program prints when gcc runs it; every other language must print the same
// values.
//
// Besides the plain statements the programs hold what learners write and generators
// stumble over, each under a flag of its own. The flags only decide what stands at the
// places the seed picked: a program built without one construct is the same program
// everywhere else, so a failure that goes away without a construct is that construct's.

#include <optional>
#include <string>
#include <vector>

#include "codegen/GeneratorSamples.h"
#include "model/Host.h"

struct RandomProgramOptions {
    bool gotos = true;              // forward gotos (a language may refuse them)
    bool functions = true;          // library functions (a language may refuse them)
    bool divisions = true;          // integer and real quotients, chained, in assignments, conditions,
                                    // loop counts and array indexes
    bool keywordNames = true;       // variables named like words of the six languages, or apart only by case
    bool japanese = true;           // Japanese names and texts whose second bytes are "\", "[", "{", "|", "}"
    bool longDisplays = true;       // displays of 20 to 40 items and long texts
    bool multiLineComments = true;  // comments of several lines
    bool awkwardInput = true;       // input lines with blanks, reals, exponents, trailing text; too few lines
    bool realCounts = true;         // counted loops whose count is a real expression
};

// The program of the seed, named "random<seed>" followed by "_no<construct>" for each
// construct it leaves out (the words of TAMARISK_RANDOM_WITHOUT below); its expected
// output is left empty. TAMARISK_RANDOM_WITHOUT, a comma-separated list of "goto",
// "function", "division", "keyword", "japanese", "longdisplay", "comment", "input" and
// "realcount", leaves those constructs out of every program besides what the options do.
SampleProgram RandomSample(unsigned seed, const RandomProgramOptions& options);
std::vector<SampleProgram> RandomSamples(unsigned firstSeed, int count, const RandomProgramOptions& options);

// How many random programs a suite runs: TAMARISK_RANDOM_PROGRAMS when set (a developer runs
// hundreds), else 25.
int RandomProgramCount();
// The text form they are written in: Shift_JIS with CR LF when TAMARISK_RANDOM_FORM is
// "sjis", else UTF-8 with LF.
TextForm RandomProgramForm();

// What the sample's C program prints on its input, built and run with gcc; nothing when gcc
// is missing or the sample's texts are not C (runs unset). A C program that does not build or
// does not end normally is a failure of the calling test (and gives nothing too).
// Remembered per sample name for the whole run.
std::optional<std::string> CReferenceOutput(const SampleProgram& sample);

// True when the output holds a number too large for every language to hold the same way
// (integers past 32 bits, reals past COBOL's eight integer digits).
bool PrintsHugeValues(const std::string& output);
