#pragma once
// How every tamarisk-cli command reads its arguments. An option's value follows it as the
// next argument ("--lang c", "-o out.c") or, in the long form, after "=" ("--lang=c"); the
// next argument is the value whatever it looks like, so "-o -" names the output stream.
// A flag ("--trace") takes no value. "--help" or "-h" asks for the command's help. "-" alone is an operand, and after "--"
// every argument is one. Anything else that starts with "-" is an unknown option. An option
// given twice keeps its last value. Usage errors are told in the command's words:
// "tamarisk-cli COMMAND: reason", then the help, and the exit status 2.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OptionParser {
public:
    // An option that takes a value, or a flag that takes none (its value is then empty).
    struct Option {
        std::string longName;   // "--lang"
        std::string shortName;  // "-o"; empty when the option has none
        std::string valueName;  // what to give as the value, for the message when it is missing
        bool isFlag = false;
    };

    // What the arguments say: the help alone, a usage error alone, or the options and operands.
    struct Parsed {
        bool help = false;
        std::map<std::string, std::string> values{};  // by the option's long name
        std::vector<std::string> operands{};
        std::optional<std::string> error{};  // the usage error, without the command's name

        // The option's value, or nothing when it was not given.
        std::optional<std::string> Value(const std::string& longName) const;
    };

    using HelpPrinter = void (*)(std::ostream&);

    OptionParser(std::string command, HelpPrinter printHelp, std::vector<Option> options = {});

    // Reads the arguments up to the help or the first usage error.
    Parsed Parse(const std::vector<std::string>& args) const;
    // Parses into parsed; the exit status to end with at once, after the help (on out) or a
    // usage error (on err), or nothing when the command goes on.
    std::optional<int> Read(const std::vector<std::string>& args, Parsed& parsed, std::ostream& out,
                            std::ostream& err) const;
    // Tells a usage error the command found in what it was given; returns the exit status 2.
    int UsageError(std::string_view reason, std::ostream& err) const;

private:
    const Option* Find(std::string_view name) const;

    std::string command_;
    HelpPrinter printHelp_;
    std::vector<Option> options_;
};
