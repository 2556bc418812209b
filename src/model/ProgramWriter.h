#pragma once

#include <string>

class CTamar2Doc;

// Turns a program into the bytes of its file. Numbers each routine's nodes first (the
// serials are the links of the file). Throws std::length_error for a program whose counts
// do not fit the file's 16-bit fields.
class ProgramWriter {
public:
    static std::string Write(CTamar2Doc& document);
};
