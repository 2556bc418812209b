#include "cli/StreamProgramIo.h"

#include <istream>
#include <ostream>

#include "model/Cp932.h"

StreamProgramIo::StreamProgramIo(std::istream& in, std::ostream& out, bool utf8) : in_(in), out_(out), utf8_(utf8) {}

void StreamProgramIo::Write(std::string_view text) {
    out_ << Shown(text);
    out_.flush();  // a prompt shows before the program waits for its line
}

std::optional<std::string> StreamProgramIo::ReadLine() {
    std::string line;
    if (!std::getline(in_, line)) {
        return std::nullopt;
    }
    if (!utf8_) {
        return line;
    }
    // A line CP932 cannot hold goes in as typed: the program reads numbers from it.
    return cp932::FromUtf8(line).value_or(line);
}

std::string StreamProgramIo::Shown(std::string_view text) const {
    return utf8_ ? cp932::ToUtf8(text) : std::string(text);
}
