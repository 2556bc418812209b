#pragma once
// The running program's input and output as strings: the input split into lines as the
// window or the command line gives them, the output collected as printed.

#include <optional>
#include <string>
#include <string_view>

#include "interp/Interpreter.h"

class StringIo : public interp::ProgramIo {
public:
    // Lines end at "\n"; a "\r" before it stays in the line, as the C program's fgets keeps it.
    explicit StringIo(std::string input = {}) : input_(std::move(input)) {}

    void Write(std::string_view text) override { output += text; }

    std::optional<std::string> ReadLine() override {
        if (position_ >= input_.size()) {
            return std::nullopt;
        }
        const std::size_t end = input_.find('\n', position_);
        const std::size_t stop = end == std::string::npos ? input_.size() : end;
        std::string line = input_.substr(position_, stop - position_);
        position_ = end == std::string::npos ? input_.size() : end + 1;
        ++linesRead;
        return line;
    }

    std::string output;
    int linesRead = 0;

private:
    std::string input_;
    std::size_t position_ = 0;
};
