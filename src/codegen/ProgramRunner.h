#pragma once
// Running a program: the C generator writes it as the run file, the runner script beside
// the executable (cint/cint.sh) compiles and runs it in the console, and the run file is
// deleted afterwards. The script is started with an argument vector, never through a shell
// command line, so no path is ever parsed again.

#include <filesystem>
#include <optional>
#include <string_view>

class CTamar2Doc;
class Host;

class ProgramRunner {
public:
    static constexpr std::string_view kRunnerDirectory = "cint";
    static constexpr std::string_view kRunnerScript = "cint.sh";

    explicit ProgramRunner(Host& host) : host_(host) {}

    // Writes the run file "temp.cxx" into runDirectory (the executable's directory when
    // empty), starts the runner in its own directory with the run file (as "../temp.cxx"
    // beside the executable, by its full path elsewhere) and the runner's directory, waits
    // for it, and deletes the run file. The runner's exit status (the program's), or
    // nothing when no run was made; the learner has then been told why.
    std::optional<int> Run(CTamar2Doc& document, const std::filesystem::path& runDirectory = {});

private:
    Host& host_;
};
