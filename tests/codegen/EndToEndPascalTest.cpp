// Pascal sources compiled with Free Pascal in its default mode, without the options of the
// system's configuration file (-n: goto, the mode and everything else the program needs
// must be in the file), in both text forms, run with the program's input. The shared
// samples must print what the chart means; the programs below, written for what Pascal
// does differently from C, must print what the C program of the same chart prints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "codegen/CCodeGenC.h"
#include "codegen/CCodeGenPascal.h"
#include "codegen/ChainWriter.h"
#include "codegen/GeneratorSamples.h"
#include "codegen/OutputValues.h"
#include "codegen/RandomPrograms.h"
#include "model/CTamar2Doc.h"
#include "model/Cp932.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace chain;

fs::path RtlUnits();
std::string SourceOf(CCodeGen& generator, TextForm form);
ChildProcess::Result CompileAndRun(const TempDirectory& directory, const std::string& source, TextForm form,
                                   const std::string& input);

CRoutine& NewMain(CTamar2Doc& document, const std::string& title) {
    document.OnNewDocument();
    document.SetTitle(title + ".pg1");
    return *document.FindRoutine("main");
}

// Integer and real arithmetic as C does it, and every library function.
void BuildArithmetic(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "arithmetic");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string a = AddArray(main, "a", TYPE_REAL, 4);
    Writer(main)
        .Assign(V(i) + "=7")
        .Assign(V(j) + "=" + V(i) + " / 2 * 2")
        .Display("j=" + V(j))
        .Assign(V(r) + "=" + V(i) + "/2")
        .Display("r=" + V(r))
        .Assign(V(r) + "=" + V(i) + "/2.")
        .Display("r=" + V(r))
        .Assign(V(j) + "=.5*" + V(i) + "+(" + V(i) + "-1)/4")
        .Display("j=" + V(j))
        .Assign(V(j) + "=-" + V(r) + "*3")
        .Display("j=" + V(j))
        .Assign(V(i) + "=" + F("mod") + "(" + V(r) + "*4, 4)")
        .Display("mod=" + V(i))
        .Assign(V(i) + "=100000*3")
        .Display("big=" + V(i))
        .Assign(V(r) + "=" + F("floor") + "(-3.5)")
        .Display("floor=" + V(r))
        .Assign(V(j) + "=" + F("floor") + "(2.5)")
        .Display("floor=" + V(j))
        .Assign(V(r) + "=" + F("pow") + "(-2,3)+" + F("pow") + "(0,2)")
        .Display("pow=" + V(r))
        .Assign(E(a, "0") + "=" + F("acos") + "(0.5)+" + F("asin") + "(0.5)+" + F("atan") + "(1)")
        .Assign(E(a, "1") + "=" + F("cosh") + "(1)+" + F("sinh") + "(1)+" + F("tanh") + "(1)")
        .Assign(E(a, "2") + "=" + F("cos") + "(1)+" + F("sin") + "(1)+" + F("tan") + "(1)")
        .Assign(E(a, "3") + "=" + F("exp") + "(1)+" + F("log") + "(10)+" + F("sqrt") + "(2)+" + F("abs") + "(-" + V(i) + ")")
        .For("4", i, [&](Writer& loop) { loop.Display(V(i) + " " + E(a, V(i), "f6")); })
        .Assign(V(r) + "=" + F("random") + "*10")
        .If({R(V(r), LT, "10")}, 1, [](Writer& yes, Writer&) { yes.Display("random ok"); });
}

// Every display format, on positive and negative reals; right after a letter, where C's
// widths and signs show (x1.5 is one word, x+1.5 a word and a number).
void BuildFormats(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "formats");
    const std::string r = AddVariable(main, "r", TYPE_REAL);
    const std::string n = AddVariable(main, "n", TYPE_INT);
    Writer body(main);
    for (const std::string value : {"1234.5678", "-77.26", "0.25", "0"}) {
        body.Assign(V(r) + "=" + value)
            .Display(V(r))
            .Display("d: " + V(r, "d") + " x: " + V(r, "x") + " e: " + V(r, "e") + " e2: " + V(r, "e2"))
            .Display("f: " + V(r, "f") + " f1: " + V(r, "f1") + " f9: " + V(r, "f9"))
            .Display("v" + V(r) + "w" + V(r, "d") + J("と") + V(r, "e2") + J("と") + V(r, "f1") + "y" + V(r, "f") + "z" +
                     V(r, "e") + "x" + V(r, "x"));
    }
    body.Assign(V(n) + "=-12").Display(V(n) + " " + V(n, "d") + "/" + V(n));
}

// Japanese names, reserved words as names, comments and texts Pascal's delimiters and
// Shift_JIS second bytes could break, input into every kind of target.
void BuildNames(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, J("名前"));
    const std::string count = AddVariable(main, J("個数"), TYPE_INT);
    const std::string end = AddVariable(main, "end", TYPE_INT);
    const std::string type = AddVariable(main, "Type", TYPE_REAL);
    const std::string values = AddArray(main, J("値"), TYPE_REAL, 3);
    const std::string name = AddVariable(main, J("名前"), TYPE_INT);
    Writer(main)
        .Plain(ORDER_COMMENT, J("ボマ { } (* 入れ子 *) の注釈\r\n二行目 }ソ"))
        .Input(V(count), J("個数を入れてね: it's {ボマ}"))
        .Input(V(type), J("実数"))
        .Assign(V(end) + "=1")
        .Input(E(values, V(end)), J("値[1]"))
        .Assign(V(name) + "=" + V(count) + "*2")
        .Display(J("個数=") + V(count) + J(" 実数=") + V(type, "f2") + J(" 値=") + E(values, V(end)) + J("・ボマ"))
        .Display(J("名前=") + V(name))
        .Input(V(type), J("もう無い"))
        .Input(V(count), J("もう無い"))
        .Display(V(type) + " " + V(count));
}

// Leaving and repeating every kind of loop, nested loops, gotos out of loops and
// backwards, ends in the middle.
void BuildJumps(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "jumps");
    const std::string i = AddVariable(main, "i", TYPE_INT);
    const std::string j = AddVariable(main, "j", TYPE_INT);
    const std::string k = AddVariable(main, "k", TYPE_INT);
    Writer body(main);
    body.For("5", i,
             [&](Writer& outer) {
                 outer.If({R(V(i), EQ, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_CONTINUE); })
                     .For("10", j,
                          [&](Writer& inner) {
                              inner.If({R(V(j), GT, "1")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); })
                                  .Display(V(i) + "," + V(j));
                          })
                     .If({R(V(i), EQ, "3")}, 1, [](Writer& yes, Writer&) { yes.Jump(JUMP_BREAK); });
             })
        .Assign(V(k) + "=0")
        .Loop(ORDER_REPEAT, {R(V(k), GT, "100")}, 1,
              [&](Writer& loop) {
                  loop.Assign(V(k) + "=" + V(k) + "+1")
                      .If({R(V(k), LT, "3")}, 1,
                          [](Writer& yes, Writer& no) {
                              yes.Jump(JUMP_CONTINUE);
                              no.Jump(JUMP_BREAK);
                          });
              })
        .Display("k=" + V(k))
        .Loop(ORDER_WHILE, {R(V(k), LT, "10")}, 1, [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+2").Jump(JUMP_GOTO); });
    auto* out = static_cast<COrderJump*>(body.Last()->prev);
    body.Display("after while");
    out->target = body.Last();
    body.Display("k=" + V(k))
        .If({R(V(k), GE, "5")}, 1,
            [&](Writer& yes, Writer& no) {
                yes.If({R(V(k), EQ, "6")}, 1, [](Writer& a, Writer& b) {
                    a.Display("six").End();
                    b.Display("not six");
                });
                no.Display("small");
            })
        .Display("not reached");
}

// Several routines: a function and a procedure written after main in the document, called
// from main in Pascal's words; a function that leaves early with its result.
void BuildRoutines(CTamar2Doc& document) {
    CRoutine& main = NewMain(document, "routines");
    VariableTable functionArguments;
    functionArguments.Add(std::make_unique<CVariable>("atai", TYPE_INT, "", "a1"));
    CRoutine& function = *document.AddRoutine(TYPE_INT, "nibai", std::move(functionArguments), J("二倍を返します"));
    const std::string retValue = function.FindVariableByName("retValue")->id;
    const std::string k = AddVariable(function, "k", TYPE_INT);
    Writer(function)
        .Assign(V(retValue) + "=" + V("a1") + "*2")
        .If({R(V("a1"), GT, "100")}, 1, [](Writer& yes, Writer&) { yes.End(); })
        .For("2", "", [&](Writer& loop) { loop.Assign(V(k) + "=" + V(k) + "+1").Jump(JUMP_BREAK); })
        .Display("k=" + V(k));

    VariableTable subroutineArguments;
    subroutineArguments.Add(std::make_unique<CVariable>(J("値"), TYPE_REAL, "", "h1"));
    CRoutine& subroutine = *document.AddRoutine(-1, "hyouji", std::move(subroutineArguments), J("値を表示します"));
    Writer(subroutine).Display(J("値は") + V("h1", "f2"));

    const std::string x = AddVariable(main, "x", TYPE_INT);
    Writer(main)
        .Assign(V(x) + "=4")
        .Plain(ORDER_DIRECT, "x := nibai(x)")
        .Plain(ORDER_CALL, "hyouji(x)")
        .Plain(ORDER_DIRECT, "x := nibai(200)")
        .Plain(ORDER_CALL, "hyouji(x)");
}

TEST(EndToEndPascalRoutines, RoutinesAreWrittenBeforeMainAndReturnTheirResult) {
    if (ChildProcess::FindInPath("fpc").empty() || RtlUnits().empty()) {
        GTEST_SKIP() << "fpc is not installed (scripts/setup.sh installs it)";
    }
    for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
        CTamar2Doc document;
        BuildRoutines(document);
        RecordingHost host;
        CCodeGenPascal generator(document, host);
        TempDirectory directory;
        const ChildProcess::Result run = CompileAndRun(directory, SourceOf(generator, form), form, "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(SameValues("k=1\n値は 8.00\n値は 400.00\n", run.out));
    }
}

struct PascalProgram {
    std::string name;
    std::function<void(CTamar2Doc&)> build;
    std::string input;
};

const std::vector<PascalProgram>& PascalPrograms() {
    static const std::vector<PascalProgram> programs = {
        {"arithmetic", BuildArithmetic, ""},
        {"formats", BuildFormats, ""},
        {"names", BuildNames, "12\n2.5\n-3.75\n"},
        {"jumps", BuildJumps, ""},
    };
    return programs;
}

// The directory of Free Pascal's run-time units, found beside the compiler's libraries.
fs::path RtlUnits() {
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

std::string SourceOf(CCodeGen& generator, TextForm form) {
    generator.SetTextForm(form);
    return *generator.WriteSource();
}

// Compiles the source and runs it with the input; the output as UTF-8.
ChildProcess::Result CompileAndRun(const TempDirectory& directory, const std::string& source, TextForm form,
                                   const std::string& input) {
    const fs::path file = directory / "program.pas";
    std::ofstream(file, std::ios::binary) << source;
    const ChildProcess::Result compile = ChildProcess::Run({ChildProcess::FindInPath("fpc").string(), "-n",
                                                           "-Fu" + RtlUnits().string(), "-o" + (directory / "program").string(),
                                                           file.string()});
    if (compile.status != 0) {
        return {compile.status, "", "compile failed:\n" + compile.out + compile.err + "\n" + source};
    }
    ChildProcess::Result run = ChildProcess::Run({(directory / "program").string()}, input);
    if (form == TextForm::ShiftJisCrLf) {
        run.out = cp932::ToUtf8(run.out);
    }
    return run;
}

std::string FormName(TextForm form) {
    return form == TextForm::ShiftJisCrLf ? "sjis" : "utf8";
}

bool HaveFreePascal() {
    return !ChildProcess::FindInPath("fpc").empty() && !RtlUnits().empty();
}

// ---------------------------------------------------------------------------------------

struct SampleRun {
    SampleProgram sample;
    TextForm form;
};

std::vector<SampleRun> SampleRuns() {
    std::vector<SampleRun> runs;
    for (const SampleProgram& sample : GeneratorSamples()) {
        if (sample.runs) {
            for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
                runs.push_back({sample, form});
            }
        }
    }
    return runs;
}

class EndToEndPascal : public ::testing::TestWithParam<SampleRun> {};

TEST_P(EndToEndPascal, ProgramPrintsWhatTheChartMeans) {
    const SampleProgram& sample = GetParam().sample;
    if (sample.name == "routines") {
        GTEST_SKIP() << "its direct code (x = nibai(x)) is a C statement, not Pascal";
    }
    if (!HaveFreePascal()) {
        GTEST_SKIP() << "fpc is not installed (scripts/setup.sh installs it)";
    }
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    TempDirectory directory;
    const ChildProcess::Result run = CompileAndRun(directory, SourceOf(generator, GetParam().form), GetParam().form, sample.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(sample.expectedOutput, run.out));
}

INSTANTIATE_TEST_SUITE_P(Samples, EndToEndPascal, ::testing::ValuesIn(SampleRuns()),
                         [](const auto& info) { return info.param.sample.name + "_" + FormName(info.param.form); });

// ---------------------------------------------------------------------------------------

struct PascalRun {
    PascalProgram program;
    TextForm form;
};

std::vector<PascalRun> PascalRuns() {
    std::vector<PascalRun> runs;
    for (const PascalProgram& program : PascalPrograms()) {
        for (TextForm form : {TextForm::Utf8Lf, TextForm::ShiftJisCrLf}) {
            runs.push_back({program, form});
        }
    }
    return runs;
}

class PascalLikeC : public ::testing::TestWithParam<PascalRun> {};

TEST_P(PascalLikeC, PrintsWhatTheCProgramPrints) {
    const std::filesystem::path gcc = ChildProcess::FindInPath("gcc");
    if (!HaveFreePascal() || gcc.empty()) {
        GTEST_SKIP() << "fpc or gcc is not installed (scripts/setup.sh installs them)";
    }
    const PascalProgram& program = GetParam().program;
    TempDirectory directory;
    CTamar2Doc document;
    program.build(document);
    RecordingHost host;

    CCodeGenC c(document, host);
    const fs::path cSource = directory / "program.c";
    std::ofstream(cSource, std::ios::binary) << SourceOf(c, TextForm::Utf8Lf);
    const ChildProcess::Result cCompile =
        ChildProcess::Run({gcc.string(), "-o", (directory / "c").string(), cSource.string(), "-lm"});
    ASSERT_EQ(cCompile.status, 0) << cCompile.err;
    const ChildProcess::Result cRun = ChildProcess::Run({(directory / "c").string()}, program.input);
    ASSERT_EQ(cRun.status, 0) << cRun.err;
    ASSERT_FALSE(cRun.out.empty());

    CCodeGenPascal pascal(document, host);
    const ChildProcess::Result run = CompileAndRun(directory, SourceOf(pascal, GetParam().form), GetParam().form, program.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(cRun.out, run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, PascalLikeC, ::testing::ValuesIn(PascalRuns()),
                         [](const auto& info) { return info.param.program.name + "_" + FormName(info.param.form); });

// ---------------------------------------------------------------------------------------

// Random chart programs must print what their C program prints. TAMARISK_RANDOM_PROGRAMS
// sets how many (a developer runs hundreds; the default keeps the suite quick), and
// TAMARISK_RANDOM_SJIS=1 writes them in the Shift_JIS form instead of UTF-8.
int RandomProgramCount() {
    const char* count = std::getenv("TAMARISK_RANDOM_PROGRAMS");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 25;
}

TextForm RandomProgramForm() {
    const char* sjis = std::getenv("TAMARISK_RANDOM_SJIS");
    return sjis != nullptr && std::string(sjis) == "1" ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf;
}

class RandomPascal : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPascal, PrintsWhatTheCProgramPrints) {
    const SampleProgram sample = RandomSample(GetParam(), {});
    if (!HaveFreePascal()) {
        GTEST_SKIP() << "fpc is not installed (scripts/setup.sh installs it)";
    }
    const std::optional<std::string> reference = CReferenceOutput(sample);
    if (!reference) {
        GTEST_SKIP() << "gcc is not installed or the C program does not build";
    }
    if (PrintsHugeValues(*reference)) {
        GTEST_SKIP() << "the C program prints numbers too large for every language to hold alike";
    }
    CTamar2Doc document;
    sample.build(document);
    RecordingHost host;
    CCodeGenPascal generator(document, host);
    const TextForm form = RandomProgramForm();
    TempDirectory directory;
    const ChildProcess::Result run = CompileAndRun(directory, SourceOf(generator, form), form, sample.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameValues(*reference, run.out));
}

// By seed, so that a failure names the program to build again.
INSTANTIATE_TEST_SUITE_P(Random, RandomPascal, ::testing::Range(1u, 1u + static_cast<unsigned>(RandomProgramCount())),
                         [](const auto& info) { return "random" + std::to_string(info.param); });

}  // namespace
