#pragma once
// Programs for the generator tests, built with the chain editor in the shapes the dialogs
// give (display texts without quotes, relations as left item, code digit, right operand),
// each with the input it reads and the output the chart means. Together they hold every
// node kind, branches nested in both sides, every loop and jump type, arrays, every display
// format, input into integers, reals and array elements, library functions, and routines.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CTamar2Doc;

struct SampleProgram {
    std::string name;  // also the directory of its golden files
    std::function<void(CTamar2Doc&)> build;
    std::string input;           // fed to the program's standard input
    std::string expectedOutput;  // UTF-8, what the chart means
    bool runs = true;            // false: compared as text only (its texts are not C)
};

// Test listings show a sample by its name.
void PrintTo(const SampleProgram& sample, std::ostream* out);

const std::vector<SampleProgram>& GeneratorSamples();
const SampleProgram& FindSample(std::string_view name);
