#pragma once
// A folder of test cases for grading: each case is a pair of files NAME.in (the lines the
// program reads) and NAME.out (what it must print), both UTF-8 with LF or CR LF line ends.
// Other files and subfolders are left alone. Cases come in the natural order of their
// names ("case2" before "case10").

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GradeCase {
    std::string name;
    // Without line ends, as typed (UTF-8): the program reads them as the UTF-8 C program
    // does, which only reads numbers and cuts a long line where its bytes fill the buffer.
    std::vector<std::string> inputLines;
    std::string expectedOutput;           // UTF-8 with LF line ends
};

class CaseFolder {
public:
    // Reads every case of the folder into cases; on failure the reason (UTF-8, naming the
    // file): a folder that cannot be read or holds no case, a NAME.in without its NAME.out
    // or the reverse, a file that cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& folder, std::vector<GradeCase>& cases);

    // The text of a case file with a leading byte order mark dropped and CR LF made LF.
    static std::string NormalizeText(std::string text);
    // The lines of a text; a line end after the last line adds no empty line.
    static std::vector<std::string> SplitLines(std::string_view text);
    // Whether a comes before b with runs of digits compared as numbers.
    static bool NaturalLess(std::string_view a, std::string_view b);
};
