#pragma once

#include <string_view>

class CTamar2Doc;

// Reads the bytes of a program file into an empty document. Everything is checked against
// what the rest of the file can hold and against the chain structure the rest of the
// program relies on; a file that fails a check is refused with a FileFormatError that says
// what is wrong and at which byte. Allocation is bounded by the file's size and nothing
// recurses, whatever the nesting.
class ProgramReader {
public:
    // Throws FileFormatError; on failure the document may hold part of the program and is
    // meant to be thrown away (ProgramFile reads into a scratch document).
    static void Read(std::string_view bytes, CTamar2Doc& document);
};
