#pragma once
// The running program's input and output on the command line's streams: input a line at a
// time, output as printed, in the chosen encoding. The program's texts are CP932; with
// UTF-8 (the default) they are converted at this edge, as the UTF-8 C program prints them.
// Input lines go in as typed.

#include <iosfwd>

#include "interp/Interpreter.h"

class StreamProgramIo : public interp::ProgramIo {
public:
    StreamProgramIo(std::istream& in, std::ostream& out, bool utf8);

    void Write(std::string_view text) override;
    // The line without its "\n"; a "\r" before it stays, as the C program's fgets keeps it.
    std::optional<std::string> ReadLine() override;

    // A text of the program (CP932) in the stream's encoding.
    std::string Shown(std::string_view text) const;

private:
    std::istream& in_;
    std::ostream& out_;
    bool utf8_;
};
