// Feeds arbitrary bytes to the program file reader. The reader must refuse what it cannot
// read without crashing, leaking or running into undefined behaviour; a file it accepts must
// survive writing: the written bytes are read back, and writing that second document has to
// give exactly the same bytes again. Any difference aborts with the first differing offset.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"

namespace {

[[noreturn]] void Abort(const char* what, const std::string& detail) {
    std::fprintf(stderr, "program_reader_fuzzer: %s%s\n", what, detail.c_str());
    std::abort();
}

std::size_t FirstDifference(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    CTamar2Doc first;
    if (ProgramFile::Parse(input, first)) {
        return 0;  // refused: all that is asked is that refusing is clean
    }
    const std::string written = ProgramWriter::Write(first);

    CTamar2Doc second;
    if (std::optional<std::string> error = ProgramFile::Parse(written, second)) {
        Abort("the reader refuses what the writer wrote: ", *error);
    }
    const std::string rewritten = ProgramWriter::Write(second);
    if (rewritten != written) {
        Abort("writing the program read back gives other bytes, first difference at offset ",
              std::to_string(FirstDifference(written, rewritten)) + " (sizes " + std::to_string(written.size()) +
                  " and " + std::to_string(rewritten.size()) + ")");
    }
    return 0;
}
