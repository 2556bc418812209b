#pragma once
// The input and output of a program run on a test case: it reads the case's lines and
// then the end of input (the program reads 0, as the C program does), and what it prints
// is kept up to a limit, so that a program printing without end cannot fill the memory.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "interp/Interpreter.h"

class CaseIo : public interp::ProgramIo {
public:
    // inputLines are without line ends, as typed.
    CaseIo(const std::vector<std::string>& inputLines, std::size_t maxOutputBytes)
        : inputLines_(inputLines), maxOutputBytes_(maxOutputBytes) {}

    void Write(std::string_view text) override;
    std::optional<std::string> ReadLine() override;

    // Called once when the output passes its limit (to stop the run).
    void OnOverflow(std::function<void()> stop) { onOverflow_ = std::move(stop); }
    bool Overflowed() const { return overflowed_; }
    std::size_t MaxOutputBytes() const { return maxOutputBytes_; }
    // What the program printed (up to the limit), as UTF-8.
    std::string PrintedText() const;

private:
    const std::vector<std::string>& inputLines_;
    std::size_t nextLine_ = 0;
    std::size_t maxOutputBytes_;
    std::string printed_;  // CP932
    bool overflowed_ = false;
    std::function<void()> onOverflow_;
};
