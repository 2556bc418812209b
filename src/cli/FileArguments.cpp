/*
 * Splits a command's arguments into file names, and stops early with an exit status when help is
 * asked for or an unknown option appears.
 */
#include "cli/FileArguments.h"

#include <ostream>

FileArguments FileArguments::Parse(const std::vector<std::string>& args, std::string_view command, std::ostream& out,
                                   std::ostream& err, void (*printHelp)(std::ostream&)) {
    FileArguments parsed;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            printHelp(out);
            parsed.exitStatus = 0;
            return parsed;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "tamarisk-cli " << command << ": 知らないオプションです: " << arg << "\n";
            printHelp(err);
            parsed.exitStatus = 2;
            return parsed;
        } else {
            // The first "--" is never stored, but a second "--" after it is taken as a file.
            parsed.files.push_back(arg);
        }
    }
    return parsed;
}
