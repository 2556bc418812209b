/*
 * Turns a command's argument list into option values and operands, and reports help and usage
 * errors under the command's name. Parse walks the arguments once and resolves each option through
 * Find against the configured list. Read wraps Parse and turns help or an error into an exit
 * status, printing through the stored help printer. A command can also call UsageError for its own
 * later checks.
 */
#include "cli/OptionParser.h"

#include <ostream>
#include <utility>

std::optional<std::string> OptionParser::Parsed::Value(const std::string& longName) const {
    const auto found = values.find(longName);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

OptionParser::OptionParser(std::string command, HelpPrinter printHelp, std::vector<Option> options)
    : command_(std::move(command)), printHelp_(printHelp), options_(std::move(options)) {}

const OptionParser::Option* OptionParser::Find(std::string_view name) const {
    for (const Option& option : options_) {
        if (name == option.longName || (!option.shortName.empty() && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

OptionParser::Parsed OptionParser::Parse(const std::vector<std::string>& args) const {
    Parsed parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Any argument shorter than two characters, such as "-" or an empty one, is an operand. So
        // is every argument after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help ends parsing at once and drops the options and operands read so far; after "--" it
        // is an operand instead.
        if (arg == "--help" || arg == "-h") {
            return {.help = true};
        }
        // Only the long form splits at "=": "--lang=c" looks up "--lang", while "-o=x" is looked
        // up whole and fails as unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const Option* option = Find(std::string_view(arg).substr(0, equals));
        if (option == nullptr) {
            return {.error = "知らないオプションです: " + arg};
        }
        if (option->isFlag) {
            if (equals != std::string::npos) {
                return {.error = "値を取らないオプションです: " + arg};
            }
            // A flag's presence is its value, so Value gives "" for it rather than nothing.
            parsed.values[option->longName] = "";
        } else if (equals != std::string::npos) {
            parsed.values[option->longName] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it is: in "-o --help" the value is "--help", and
            // no help is asked for.
            parsed.values[option->longName] = args[++i];
        } else {
            return {.error = "値がありません: " + arg + " (" + option->valueName + "を指定してください)"};
        }
    }
    return parsed;
}

std::optional<int> OptionParser::Read(const std::vector<std::string>& args, Parsed& parsed, std::ostream& out,
                                      std::ostream& err) const {
    parsed = Parse(args);
    if (parsed.help) {
        printHelp_(out);
        return 0;
    }
    if (parsed.error) {
        return UsageError(*parsed.error, err);
    }
    return std::nullopt;
}

int OptionParser::UsageError(std::string_view reason, std::ostream& err) const {
    err << "tamarisk-cli " << command_ << ": " << reason << "\n";
    printHelp_(err);
    return 2;
}
