/*
 * Reads a folder of grading cases into GradeCase values and supplies the text helpers that reading
 * uses. ListCaseFiles groups each .in and .out file under its stem in a map, and Read checks that
 * every stem has both files. ReadCase then loads the pair through ReadText, which normalizes the
 * text, and splits the input into lines. Read sorts the cases with NaturalLess last. The output
 * vector is cleared first and is filled only after every case has been read, so any failure leaves
 * it empty.
 */
#include "cli/CaseFolder.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "codegen/OutputPath.h"
#include "model/ProgramFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInputExtension = ".in";
constexpr std::string_view kOutputExtension = ".out";

// Either path may be absent while listing; Read reports a missing one as an error naming the file
// that is present.
struct CaseFiles {
    std::optional<fs::path> input;
    std::optional<fs::path> output;
};

std::string Shown(const fs::path& path) {
    return codegen::PathToUtf8(path);
}

// The case files of the folder by case name; empty with the reason when it cannot be listed.
std::optional<std::string> ListCaseFiles(const fs::path& folder, std::map<std::string, CaseFiles>& files) {
    std::error_code error;
    // The error_code overload does not throw: a folder that does not exist or cannot be opened
    // comes back as the message instead of an exception.
    fs::directory_iterator entries(folder, error);
    if (error) {
        return "テストケースのフォルダを読めません: " + Shown(folder);
    }
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory(error)) {
            continue;
        }
        const fs::path& path = entry.path();
        // The match is exact, so NAME.IN or NAME.txt is skipped; the stem keeps inner dots, so
        // a.b.in pairs with a.b.out under the name a.b.
        const std::string extension = path.extension().string();
        if (extension == kInputExtension) {
            files[path.stem().string()].input = path;
        } else if (extension == kOutputExtension) {
            files[path.stem().string()].output = path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const fs::path& path, std::string& text) {
    if (std::optional<std::string> error = ProgramFile::ReadBytes(path, text)) {
        return Shown(path) + ": " + *error;
    }
    // Normalized after the raw read, so both the input lines and the expected output lose a byte
    // order mark and CR LF line ends alike.
    text = CaseFolder::NormalizeText(std::move(text));
    return std::nullopt;
}

std::optional<std::string> ReadCase(const std::string& name, const CaseFiles& files, GradeCase& gradeCase) {
    gradeCase.name = name;
    std::string input;
    if (std::optional<std::string> error = ReadText(*files.input, input)) {
        return error;
    }
    gradeCase.inputLines = CaseFolder::SplitLines(input);
    return ReadText(*files.output, gradeCase.expectedOutput);
}

}  // namespace

std::optional<std::string> CaseFolder::Read(const fs::path& folder, std::vector<GradeCase>& cases) {
    cases.clear();
    std::map<std::string, CaseFiles> files;
    if (std::optional<std::string> error = ListCaseFiles(folder, files)) {
        return error;
    }
    std::vector<GradeCase> read;
    // The map gives plain byte order here; the natural order comes from the sort below. An entry
    // exists only because one of its paths was set, so when the output is missing the input is
    // present, and the reverse.
    for (const auto& [name, pair] : files) {
        if (!pair.output) {
            return Shown(*pair.input) + " に対応する " + name + std::string(kOutputExtension) + " がありません";
        }
        if (!pair.input) {
            return Shown(*pair.output) + " に対応する " + name + std::string(kInputExtension) + " がありません";
        }
        GradeCase gradeCase;
        if (std::optional<std::string> error = ReadCase(name, pair, gradeCase)) {
            return error;
        }
        read.push_back(std::move(gradeCase));
    }
    if (read.empty()) {
        return "テストケース (NAME.in と NAME.out の組) がありません: " + Shown(folder);
    }
    std::sort(read.begin(), read.end(),
              [](const GradeCase& a, const GradeCase& b) { return NaturalLess(a.name, b.name); });
    cases = std::move(read);
    return std::nullopt;
}

std::string CaseFolder::NormalizeText(std::string text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    std::string normalized;
    normalized.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped: "a\r\nb\r" becomes "a\nb\r", keeping a
        // lone or final CR.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            normalized.push_back(text[i]);
        }
    }
    return normalized;
}

std::vector<std::string> CaseFolder::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // find gives npos on a last line without LF; min clamps it to the size, and start then
        // passes the end and ends the loop. "a\n\nb\n" gives "a", "", "b"; empty text gives no
        // lines.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool CaseFolder::NaturalLess(std::string_view a, std::string_view b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Both sides start a digit run here, so the runs are compared as numbers: in "case2"
            // against "case10", "2" is shorter than "10" and comes first.
            const std::size_t aEnd = std::find_if_not(a.begin() + i, a.end(), isDigit) - a.begin();
            const std::size_t bEnd = std::find_if_not(b.begin() + j, b.end(), isDigit) - b.begin();
            std::string_view aDigits = a.substr(i, aEnd - i);
            std::string_view bDigits = b.substr(j, bEnd - j);
            // An all-zero run finds no other character, and min clamps the npos to the length, so
            // "000" strips to empty and equals "0".
            aDigits.remove_prefix(std::min(aDigits.find_first_not_of('0'), aDigits.size()));
            bDigits.remove_prefix(std::min(bDigits.find_first_not_of('0'), bDigits.size()));
            if (aDigits.size() != bDigits.size()) {
                return aDigits.size() < bDigits.size();
            }
            if (aDigits != bDigits) {
                return aDigits < bDigits;
            }
            i = aEnd;
            j = bEnd;
            continue;
        }
        if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    // A name that is a prefix of the other comes first: "case" before "case1".
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j;
    }
    // For "a01" against "a1" the loop ends with nothing left on either side, and the plain
    // comparison puts "a01" first because '0' < '1'.
    return a < b;  // equal but for leading zeros: any fixed order
}
