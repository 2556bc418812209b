#pragma once
// The toolchains the end-to-end tests build and run generated programs with, in one table:
// per toolchain the programs it needs and how it compiles and runs a source. A test asks
// Missing first (and skips, naming the missing tool), then CompileAndRun.
//
// Each run happens in a private directory of its own. Texts are UTF-8 on both sides: a
// program that reads and prints in its source's encoding (all but Java, which decodes its
// source and prints in the locale's, a UTF-8 one here) gets its input in Shift_JIS and has
// its output turned back into UTF-8 when its source is in the Shift_JIS form.

#include <initializer_list>
#include <optional>
#include <string>

#include "model/Host.h"
#include "support/ChildProcess.h"

enum class Toolchain {
    Gcc,        // gcc with its default options
    GccStrict,  // gcc with the errors gcc 14 makes of old C (implicit declarations and the like)
    Tcc,        // tcc -run, as the runner uses it
    FreePascal, // fpc in its default mode, without the system's configuration file
    Java,       // javac, then java with the class the source declares
    Gfortran,
    Cobc,       // GnuCOBOL, an executable program
    Bwbasic,    // the interpreter reads the source itself
};

// A generated source as the generator wrote it.
struct ToolchainSource {
    std::string bytes;
    TextForm form = TextForm::Utf8Lf;
    std::string fileName{};   // UTF-8; empty: "program" and the toolchain's extension
    std::string mainClass{};  // Java: the class java starts (UTF-8)
};

struct ToolchainRun {
    int compileStatus = 0;      // the compiler's exit status; 0 for a toolchain that only runs
    std::string diagnostics;    // what the compiler printed, its output and errors
    ChildProcess::Result run;   // the program's run; status -1 when it did not compile
    bool Compiled() const { return compileStatus == 0; }
};

class Toolchains {
public:
    // "TOOL is not installed (scripts/setup.sh installs it)" for the first tool of the
    // toolchains that is missing; nothing when all are there.
    static std::optional<std::string> Missing(std::initializer_list<Toolchain> toolchains);
    // The short name a test shows: "gcc", "gcc14errors", "tcc", "fpc", ...
    static std::string NameOf(Toolchain toolchain);
    // Writes the source into a private directory, compiles it and runs the program on the
    // input (UTF-8).
    static ToolchainRun CompileAndRun(Toolchain toolchain, const ToolchainSource& source, const std::string& input);
};
