/*
 * Turns paths to and from UTF-8 text, and joins an output directory and a file name, taking both
 * '/' and the platform separator as trailing separators.
 */
#include "codegen/OutputPath.h"

namespace codegen {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == static_cast<char>(std::filesystem::path::preferred_separator);
}

}  // namespace

std::string ProgramNameOf(std::string_view title) {
    return std::string(title.substr(0, title.find('.')));
}

std::filesystem::path JoinOutputPath(std::string_view directory, std::string_view fileName) {
    if (directory.empty()) {
        return PathFromUtf8(fileName);
    }
    std::size_t end = directory.size();
    // For example, "a/b//" ends at 3 and gives "a/b", a separator, then the name. "///" ends at 0
    // and keeps its first character as the root, so with "x" it gives "/x".
    while (end > 0 && IsSeparator(directory[end - 1])) {
        --end;
    }
    if (end == 0) {
        return PathFromUtf8(std::string(1, directory[0]) + std::string(fileName));
    }
    const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
    return PathFromUtf8(std::string(directory.substr(0, end)) + separator + std::string(fileName));
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    // The bytes go through a u8string so that the path reads them as UTF-8 and not in the narrow
    // locale encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace codegen
