#pragma once
// Runs a program on one test case with the interpreter, never natively, within a limit of
// executed instructions, of time and of output, and grades what it printed. The time is
// checked between slices of instructions, which end wherever the program is, inside called
// routines too: nothing is ever killed.

#include <chrono>
#include <cstdint>

#include "cli/CaseFolder.h"
#include "cli/GradeOutcome.h"
#include "cli/OutputComparison.h"

class CaseIo;
class CTamar2Doc;
namespace interp {
class Interpreter;
}

struct GradeLimits {
    std::uint64_t maxSteps = 10'000'000;
    std::chrono::duration<double> timeLimit{5.0};
};

class CaseRunner {
public:
    // Instructions run between two looks at the clock.
    static constexpr std::uint64_t kSliceSteps = 100'000;
    // The longest time limit a case is held to (100 years).
    static constexpr std::chrono::seconds kLongestWatch{100LL * 365 * 24 * 3600};
    // Output kept beyond the expected output's size before the run is stopped.
    static constexpr std::size_t kSpareOutputBytes = 1 << 20;

    CaseRunner(GradeLimits limits, OutputComparison comparison) : limits_(limits), comparison_(comparison) {}

    GradeOutcome Run(const CTamar2Doc& document, const GradeCase& gradeCase) const;

private:
    GradeOutcome RunWithinLimits(interp::Interpreter& interpreter, const CaseIo& io, const GradeCase& gradeCase) const;
    GradeOutcome Grade(const CaseIo& io, const GradeCase& gradeCase) const;

    GradeLimits limits_;
    OutputComparison comparison_;
};
