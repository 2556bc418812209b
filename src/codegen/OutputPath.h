#pragma once
// Names and paths of generated files. Texts are UTF-8, as the host's dialogs give them.

#include <filesystem>
#include <string>
#include <string_view>

namespace codegen {

// The program name a document title gives: the title up to its first "." (abc.pg1 gives
// abc, a.b.pg1 gives a).
std::string ProgramNameOf(std::string_view title);

// directory and fileName joined with the platform's separator, every trailing separator
// of the directory dropped first (a/b// and a/b give the same path). A directory made of
// separators only is the root; an empty one is the current directory.
std::filesystem::path JoinOutputPath(std::string_view directory, std::string_view fileName);

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace codegen
