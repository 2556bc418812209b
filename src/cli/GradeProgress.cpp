/*
 * Reports progress on the error stream, timed by an injectable clock from the moment of
 * construction: programs that start within kQuietTime print nothing, later ones print an index
 * line, and Finished closes with a line only if any line was printed.
 */
#include "cli/GradeProgress.h"

#include <ostream>

GradeProgress::GradeProgress(std::ostream& err, std::size_t programCount, Clock clock)
    : err_(err), programCount_(programCount), clock_(std::move(clock)), start_(clock_()) {}

void GradeProgress::Starting(std::size_t index, const std::string& program) {
    // The check is made at each start, so a batch prints nothing until a program begins after the
    // quiet time has passed.
    if (clock_() - start_ < kQuietTime) {
        return;
    }
    err_ << "採点中 " << index + 1 << "/" << programCount_ << ": " << program << std::endl;
    told_ = true;
}

void GradeProgress::Finished() {
    if (told_) {
        err_ << "採点が終わりました (" << programCount_ << " プログラム)" << std::endl;
    }
}
