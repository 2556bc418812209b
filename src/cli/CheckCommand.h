#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tamarisk-cli check FILE...: reads each program file and says whether it is valid.
// Exit status 0 when all are, 1 when any is refused, 2 on a usage error.
class CheckCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
