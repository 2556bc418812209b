#include "cli/StreamProgramIo.h"

#include <istream>
#include <ostream>

#include "model/Cp932.h"

StreamProgramIo::StreamProgramIo(std::istream& in, std::ostream& out, bool utf8) : in_(in), out_(out), utf8_(utf8) {}

void StreamProgramIo::Write(std::string_view text) {
    // Buffered as the C program's standard output is: a line at a time on a terminal, in
    // blocks into a pipe or a file.
    out_ << Shown(text);
}

std::optional<std::string> StreamProgramIo::ReadLine() {
    // The line goes in as typed, in either encoding: the program only reads numbers from it,
    // and the C program's buffer of 255 bytes counts the bytes as they were typed, so a long
    // Japanese line is cut where the C program cuts it.
    out_.flush();  // the prompt shows before the program waits for its line
    std::string line;
    if (!std::getline(in_, line)) {
        return std::nullopt;
    }
    return line;
}

std::string StreamProgramIo::Shown(std::string_view text) const {
    return utf8_ ? cp932::ToUtf8(text) : std::string(text);
}
