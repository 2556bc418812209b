#pragma once
// Running a program: the C generator writes it as the run file into a private temporary
// directory, the runner script shipped with the program (cint/cint.sh, found as DataPaths
// says) compiles and runs it in the console, and the directory goes with the run file
// afterwards. The script is started with an argument vector, never through a shell
// command line, so no path is ever parsed again.

#include <optional>

class CTamar2Doc;
class Host;

class ProgramRunner {
public:
    explicit ProgramRunner(Host& host) : host_(host) {}

    // Writes the run file "temp.cxx" into a new private directory, starts the runner in
    // its own directory with the run file's full path and the runner's directory, waits
    // for it, and removes the private directory. The runner's exit status (the
    // program's), or nothing when no run was made; the learner has then been told why.
    std::optional<int> Run(CTamar2Doc& document);

private:
    Host& host_;
};
