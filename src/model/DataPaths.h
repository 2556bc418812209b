#pragma once
// Where the files shipped with the program lie (the runner script, the help page), found
// from the directory of the running executable. The build tree keeps them beside the
// executables (build/cint, build/doc); an installation keeps them in the data folder
// (bin/tamarisk finds ../share/tamarisk/cint). Both layouts are tried, in that order, so
// the same executable works in either place.

#include <filesystem>
#include <string_view>

class DataPaths {
public:
    static constexpr std::string_view kRunnerDirectory = "cint";
    static constexpr std::string_view kRunnerScript = "cint.sh";
    static constexpr std::string_view kHelpPage = "doc/help.html";

    explicit DataPaths(std::filesystem::path executableDirectory);

    // The folder of the runner script.
    std::filesystem::path RunnerDirectory() const;
    std::filesystem::path HelpPage() const;
    // The first of the two layouts in which relative exists; the build tree's when neither
    // has it, so that a message names a place where it was looked for.
    std::filesystem::path Find(const std::filesystem::path& relative) const;

private:
    std::filesystem::path executableDirectory_;
};
