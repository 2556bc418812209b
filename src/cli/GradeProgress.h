#pragma once
// Tells on the error stream how far a long batch has come: quiet for a short batch, then
// one line before each program ("採点中 3/40: FILE") once the batch has run a while.

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

class GradeProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long a batch runs before it tells its progress.
    static constexpr std::chrono::seconds kQuietTime{2};

    GradeProgress(std::ostream& err, std::size_t programCount, Clock clock = std::chrono::steady_clock::now);

    // Before the program at index (0-based) is graded.
    void Starting(std::size_t index, const std::string& program);
    // After the last program: closes the progress with a line when any was told.
    void Finished();

private:
    std::ostream& err_;
    std::size_t programCount_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    bool told_ = false;
};
