#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tamarisk-cli grade --cases DIR FILE...: runs every program with the interpreter on every
// test case of DIR and prints a table of programs and cases (text, or CSV with --csv).
// Exit status 0 when every program passed every case, 1 otherwise, 2 on a usage error.
class GradeCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
