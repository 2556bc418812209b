/*
 * Compares a generated source with its golden file, or rewrites that file when the
 * TAMARISK_UPDATE_GOLDEN environment variable is exactly "1". On a mismatch, both texts are split
 * into lines and converted from CP932 to UTF-8. The report then shows up to three equal lines
 * before the first difference and up to four lines of each side from there on.
 */
#include "codegen/GoldenFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "model/Cp932.h"
#include "support/ReadFile.h"

namespace {

// Number of equal lines shown before the first differing line.
constexpr std::size_t kContext = 3;

bool Updating() {
    const char* value = std::getenv("TAMARISK_UPDATE_GOLDEN");
    // Any other value, such as "true" or "0", leaves the golden files untouched.
    return value != nullptr && std::string_view(value) == "1";
}

// Lines without their "\n"; a carriage return is kept and shown as "\r".
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops when start reaches the end, so a final "\n" adds no empty line: "a\n" and "a"
    // both give one line, "a".
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = cp932::ToUtf8(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') {
            // A CR left by CR LF text becomes the two characters "\r", so a line-ending difference
            // stays visible in the report.
            line.replace(line.size() - 1, 1, "\\r");
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The lines around the first difference, "-" for the expected text and "+" for the actual.
std::string Difference(std::string_view expected, std::string_view actual) {
    const std::vector<std::string> want = Lines(expected);
    const std::vector<std::string> got = Lines(actual);
    std::size_t first = 0;
    while (first < want.size() && first < got.size() && want[first] == got[first]) {
        ++first;
    }
    std::ostringstream out;
    out << "first difference at line " << first + 1 << " (expected " << want.size() << " lines, got " << got.size()
        << ")\n";
    for (std::size_t i = first > kContext ? first - kContext : 0; i < first; ++i) {
        out << "  " << want[i] << "\n";
    }
    for (std::size_t i = first; i < std::min(want.size(), first + kContext + 1); ++i) {
        out << "- " << want[i] << "\n";
    }
    for (std::size_t i = first; i < std::min(got.size(), first + kContext + 1); ++i) {
        out << "+ " << got[i] << "\n";
    }
    out << "(TAMARISK_UPDATE_GOLDEN=1 rewrites the golden file when the change is intended)";
    return out.str();
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::filesystem::path& file, const std::string& actual) {
    if (Updating()) {
        std::filesystem::create_directories(file.parent_path());
        // The file is read back after writing, so a write that did not land reports a failure.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << actual;
        return ReadFile(file) == actual ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "cannot write " << file;
    }
    if (!std::filesystem::exists(file)) {
        return ::testing::AssertionFailure() << file << " does not exist; TAMARISK_UPDATE_GOLDEN=1 writes it";
    }
    const std::string expected = ReadFile(file);
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << file << " differs:\n" << Difference(expected, actual);
}
