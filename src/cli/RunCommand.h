#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tamarisk-cli run FILE: writes the program as C into a private temporary directory and runs
// it through the runner shipped with the program (cint/cint.sh), in this terminal with this
// input and output. The exit status is the program's; 1 when the program cannot be read
// or no run could be made, 2 on a usage error.
class RunCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
