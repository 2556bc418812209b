#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The arguments of a command that takes files and no option but --help: the files, or the
// exit status to end with at once (0 after the help, 2 after an unknown option). After
// "--" every argument is a file, also one that starts with "-".
struct FileArguments {
    std::vector<std::string> files;
    std::optional<int> exitStatus;

    static FileArguments Parse(const std::vector<std::string>& args, std::string_view command, std::ostream& out,
                               std::ostream& err, void (*printHelp)(std::ostream&));
};
