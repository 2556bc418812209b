#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// tamarisk-cli export --lang LANG [--encoding sjis|utf8] FILE [-o OUT]: writes the program
// as a source file of the language (by default the program name, cut at its first ".", and
// the language's extension, in the current directory; "-o -" writes to the output stream).
// Exit status 0 when written, 1 when the program cannot be read, the language has no
// generator yet, the generator refuses the program or the file cannot be written, 2 on a
// usage error.
class ExportCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void PrintHelp(std::ostream& out);
};
