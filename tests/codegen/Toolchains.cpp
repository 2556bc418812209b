#include "codegen/Toolchains.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "codegen/OutputPath.h"
#include "model/Cp932.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

// One compile and run: the private directory, the source written in it, the program the
// compiler makes, and the source as it was given.
struct Build {
    fs::path directory;
    fs::path source;
    fs::path program;
    const ToolchainSource& given;
};

struct Entry {
    Toolchain toolchain;
    std::string_view name;
    std::vector<std::string_view> tools;  // looked up in PATH
    std::string_view extension;
    bool textInSourceForm;                // reads and prints in the encoding of its source
    Command (*compile)(const Build&);     // null: the run reads the source itself
    Command (*run)(const Build&);
    std::map<std::string, std::string> environment;  // for the compiler and the program
};

Command RunProgram(const Build& build) {
    return {build.program.string()};
}

// The errors gcc 14 makes of what older gccs only warned about.
const Command kGcc14Errors = {"-Werror=implicit-function-declaration", "-Werror=implicit-int", "-Werror=int-conversion",
                              "-Werror=incompatible-pointer-types"};

Command Gcc(const Build& build, const Command& options) {
    Command command = {"gcc", "-x", "c", "-o", build.program.string()};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {build.source.string(), "-lm"});
    return command;
}

// The directory of Free Pascal's run-time units, found beside the compiler's libraries;
// empty when there is none. Given on the command line, since -n leaves out the
// configuration file that would name it.
fs::path FreePascalUnits() {
    for (const fs::path root : {"/usr/lib/x86_64-linux-gnu/fpc", "/usr/lib/fpc", "/usr/local/lib/fpc"}) {
        std::error_code error;
        for (const auto& version : fs::directory_iterator(root, error)) {
            const fs::path rtl = version.path() / "units" / "x86_64-linux" / "rtl";
            if (fs::exists(rtl / "system.ppu", error)) {
                return rtl;
            }
        }
    }
    return {};
}

// Java prints in the encoding of the locale: a UTF-8 one, as on the learner's desktop.
const std::map<std::string, std::string> kUtf8Locale = {{"LC_ALL", "C.UTF-8"}};

const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        {Toolchain::Gcc, "gcc", {"gcc"}, ".c", true, [](const Build& build) { return Gcc(build, {}); }, RunProgram, {}},
        {Toolchain::GccStrict, "gcc14errors", {"gcc"}, ".c", true,
         [](const Build& build) { return Gcc(build, kGcc14Errors); }, RunProgram, {}},
        {Toolchain::Tcc, "tcc", {"tcc"}, ".c", true, nullptr,
         [](const Build& build) -> Command { return {"tcc", "-xc", "-run", build.source.string()}; }, {}},
        {Toolchain::FreePascal, "fpc", {"fpc"}, ".pas", true,
         [](const Build& build) -> Command {
             return {"fpc", "-n", "-Fu" + FreePascalUnits().string(), "-o" + build.program.string(), build.source.string()};
         },
         RunProgram, {}},
        {Toolchain::Java, "java", {"javac", "java"}, ".java", false,
         [](const Build& build) -> Command {
             return {"javac", "-encoding", build.given.form == TextForm::ShiftJisCrLf ? "Shift_JIS" : "UTF-8", "-d",
                     build.directory.string(), build.source.string()};
         },
         [](const Build& build) -> Command { return {"java", "-cp", build.directory.string(), build.given.mainClass}; },
         kUtf8Locale},
        {Toolchain::Gfortran, "gfortran", {"gfortran"}, ".f", true,
         [](const Build& build) -> Command {
             return {"gfortran", "-o", build.program.string(), build.source.string()};
         },
         RunProgram, {}},
        {Toolchain::Cobc, "cobc", {"cobc"}, ".cob", true,
         [](const Build& build) -> Command {
             return {"cobc", "-x", "-o", build.program.string(), build.source.string()};
         },
         RunProgram, {}},
        // bwbasic waits at its prompt when the input ends without SYSTEM: it is stopped.
        {Toolchain::Bwbasic, "bwbasic", {"bwbasic", "timeout"}, ".bas", true, nullptr,
         [](const Build& build) -> Command { return {"timeout", "30", "bwbasic", build.source.string()}; }, {}},
    };
    return table;
}

const Entry& EntryOf(Toolchain toolchain) {
    const std::vector<Entry>& table = Table();
    return *std::find_if(table.begin(), table.end(), [toolchain](const Entry& entry) { return entry.toolchain == toolchain; });
}

std::string NotInstalled(std::string_view what) {
    return std::string(what) + " is not installed (scripts/setup.sh installs it)";
}

}  // namespace

std::optional<std::string> Toolchains::Missing(std::initializer_list<Toolchain> toolchains) {
    for (const Toolchain toolchain : toolchains) {
        for (const std::string_view tool : EntryOf(toolchain).tools) {
            if (ChildProcess::FindInPath(tool).empty()) {
                return NotInstalled(tool);
            }
        }
        if (toolchain == Toolchain::FreePascal && FreePascalUnits().empty()) {
            return NotInstalled("fpc's run-time library (system.ppu)");
        }
    }
    return std::nullopt;
}

std::string Toolchains::NameOf(Toolchain toolchain) {
    return std::string(EntryOf(toolchain).name);
}

ToolchainRun Toolchains::CompileAndRun(Toolchain toolchain, const ToolchainSource& source, const std::string& input) {
    const Entry& entry = EntryOf(toolchain);
    const TempDirectory directory;
    const std::string fileName = source.fileName.empty() ? "program" + std::string(entry.extension) : source.fileName;
    const Build build{directory.Path(), directory / codegen::PathFromUtf8(fileName), directory / "program", source};
    std::ofstream(build.source, std::ios::binary) << source.bytes;

    ToolchainRun result;
    if (entry.compile != nullptr) {
        const ChildProcess::Result compile = ChildProcess::Run(entry.compile(build), "", directory.Path(), entry.environment);
        result.compileStatus = compile.status;
        result.diagnostics = compile.out + compile.err;
        if (!result.Compiled()) {
            return result;
        }
    }
    const bool shiftJis = entry.textInSourceForm && source.form == TextForm::ShiftJisCrLf;
    const std::string programInput = shiftJis ? cp932::FromUtf8(input).value_or(input) : input;
    result.run = ChildProcess::Run(entry.run(build), programInput, directory.Path(), entry.environment);
    if (shiftJis) {
        result.run.out = cp932::ToUtf8(result.run.out);
    }
    return result;
}
