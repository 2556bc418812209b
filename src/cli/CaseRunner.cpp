/*
 * Runs one grading case of a flowchart document on the interpreter and turns the result into a
 * GradeOutcome: refused, faulted, limit reached, wrong or pass. Run builds the interpreter over a
 * CaseIo holding the case's input lines. RunWithinLimits drives it in slices while watching the
 * instruction count, the output size and a deadline. Grade compares what was printed with the
 * expected output.
 */
#include "cli/CaseRunner.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "cli/CaseIo.h"
#include "interp/Interpreter.h"
#include "model/Cp932.h"

namespace {

using Kind = GradeOutcome::Kind;

// Default stream formatting: 2.5 prints as 2.5 and 3.0 as 3.
std::string Seconds(std::chrono::duration<double> time) {
    std::ostringstream text;
    text << time.count();
    return text.str();
}

}  // namespace

GradeOutcome CaseRunner::Run(const CTamar2Doc& document, const GradeCase& gradeCase) const {
    // The output may reach twice the expected size plus a spare: for 100 expected bytes, 200 plus
    // kSpareOutputBytes.
    CaseIo io(gradeCase.inputLines, 2 * gradeCase.expectedOutput.size() + kSpareOutputBytes);
    try {
        interp::Interpreter interpreter(document, io);
        if (!interpreter.Refusal().empty()) {
            return {Kind::Refused, cp932::ToUtf8(interpreter.Refusal())};
        }
        io.OnOverflow([&interpreter] { interpreter.RequestStop(); });
        return RunWithinLimits(interpreter, io, gradeCase);
    } catch (const std::exception& error) {
        // The batch goes on with the next case whatever this program did to the interpreter.
        return {Kind::Faulted, std::string("実行できませんでした: ") + error.what()};
    }
}

GradeOutcome CaseRunner::RunWithinLimits(interp::Interpreter& interpreter, const CaseIo& io,
                                         const GradeCase& gradeCase) const {
    using Clock = std::chrono::steady_clock;
    // The clock's nanoseconds hold some 290 years: a longer limit is never reached.
    const Clock::time_point start = Clock::now();
    const std::chrono::duration<double> limit = std::min(limits_.timeLimit, std::chrono::duration<double>(kLongestWatch));
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(limit);
    for (;;) {
        // min keeps the unsigned subtraction from wrapping: with maxSteps 1000 and 1200 executed,
        // left is 0, not a huge count.
        const std::uint64_t left = limits_.maxSteps - std::min(limits_.maxSteps, interpreter.ExecutedInstructions());
        if (left == 0) {
            return {Kind::LimitReached, "命令数の上限 " + std::to_string(limits_.maxSteps) + " に達しました"};
        }
        const interp::RunStatus status = interpreter.Continue(std::min(left, kSliceSteps));
        // A stop comes from the output limit or the deadline; the program may end before it
        // takes effect.
        if (io.Overflowed()) {
            return {Kind::LimitReached, "出力の上限 " + std::to_string(io.MaxOutputBytes()) + " バイトに達しました"};
        }
        switch (status) {
        case interp::RunStatus::Finished:
            return Grade(io, gradeCase);
        case interp::RunStatus::Faulted:
            return {Kind::Faulted, cp932::ToUtf8(interpreter.FaultMessage())};
        case interp::RunStatus::Stopped:
        case interp::RunStatus::Paused:
        case interp::RunStatus::Breakpoint:
            // None of these ends the case by itself; the loop checks the deadline and runs the
            // next slice.
            break;
        }
        // The deadline is checked only between slices, so one slice of up to kSliceSteps
        // instructions can run past it; the message names the configured limit, not the capped
        // one.
        if (Clock::now() >= deadline) {
            return {Kind::LimitReached, "時間の上限 " + Seconds(limits_.timeLimit) + " 秒に達しました"};
        }
    }
}

GradeOutcome CaseRunner::Grade(const CaseIo& io, const GradeCase& gradeCase) const {
    const std::optional<OutputMismatch> mismatch = comparison_.Compare(gradeCase.expectedOutput, io.PrintedText());
    if (!mismatch) {
        return GradeOutcome::Pass();
    }
    return {Kind::Wrong, OutputComparison::Describe(*mismatch)};
}
