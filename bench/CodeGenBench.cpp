// Generating each language that has a generator from a loaded program (saved and read
// back) of 10,000 and 100,000 instructions, in both text forms, against writing the same
// number of bytes to a file, in the same run:
//   Generate/<language>/<n>       the whole driver, Shift_JIS (the output-file dialog
//   GenerateUtf8/<language>/<n>   answered at once, the file written and put in place)
//   Source/<language>/<n>         the finished text in memory, Shift_JIS (WriteSource)
//   SourceUtf8/<language>/<n>     the same in UTF-8
//   WriteBytes/<language>/<n>     one write of a buffer of the Shift_JIS source's size
//   WriteBytesUtf8/<language>/<n> the same for the UTF-8 source's size
// and, from outside, the command line on the program saved as a file (C, 100,000
// instructions; tamarisk-cli must be built beside this program, or these are left out):
//   Export/c/100000, ExportUtf8/c/100000   tamarisk-cli export in either form
//   Check/c/100000                         tamarisk-cli check: reading the file alone
// The command line runs report the CPU time the tool itself used as the counter child_cpu.
//
//   codegen_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/codegen_ratios.py [--cpu] run.json
//
// The ratios to check: growth from 10,000 to 100,000 instructions (linear: at most 12), and
// generation, and export less check, against the plain write of its bytes (at most 5).
// On a machine that other work keeps busy, --cpu gives the steadier figures.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "codegen/CCodeGen.h"
#include "codegen/OutputPath.h"
#include "codegen/SourceLanguage.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"
#include "support/RecordingHost.h"
#include "support/SamplePrograms.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    SourceLanguage language = SourceLanguage::C;
    int instructions = 0;
    CTamar2Doc document;
    std::string programBytes;  // the program as saved
    std::size_t sourceBytes = 0;  // Shift_JIS
    std::size_t utf8Bytes = 0;
    fs::path directory;
    fs::path programFile;  // the program saved, for the command line
    fs::path tool;         // tamarisk-cli
};

std::size_t SourceBytes(const Sample& sample, TextForm form) {
    return form == TextForm::ShiftJisCrLf ? sample.sourceBytes : sample.utf8Bytes;
}

void SetCounters(benchmark::State& state, const Sample& sample, TextForm form) {
    const std::size_t bytes = SourceBytes(sample, form);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["source_bytes"] = static_cast<double>(bytes);
}

// Generate as the source command runs it, in the form given.
void Generate(benchmark::State& state, Sample* sample, TextForm form) {
    RecordingHost host;
    const OutputFileChoice choice{codegen::PathToUtf8(sample->directory), "generated.c", form};
    for (auto _ : state) {
        host.choices = {choice};
        host.messages.clear();
        const std::unique_ptr<CCodeGen> generator = CreateCodeGen(sample->language, sample->document, host);
        generator->Generate();
        if (generator->GetWrittenPath().empty()) {
            state.SkipWithError("nothing written");
            break;
        }
    }
    SetCounters(state, *sample, form);
}

void GenerateShiftJis(benchmark::State& state, Sample* sample) {
    Generate(state, sample, TextForm::ShiftJisCrLf);
}

void GenerateUtf8(benchmark::State& state, Sample* sample) {
    Generate(state, sample, TextForm::Utf8Lf);
}

// The finished text in memory, as WriteSource gives it.
void Source(benchmark::State& state, Sample* sample, TextForm form) {
    RecordingHost host;
    for (auto _ : state) {
        const std::unique_ptr<CCodeGen> generator = CreateCodeGen(sample->language, sample->document, host);
        generator->SetTextForm(form);
        const std::optional<std::string> source = generator->WriteSource();
        if (!source || source->size() != SourceBytes(*sample, form)) {
            state.SkipWithError("another source than before");
            break;
        }
        host.messages.clear();
    }
    SetCounters(state, *sample, form);
}

void SourceShiftJis(benchmark::State& state, Sample* sample) {
    Source(state, sample, TextForm::ShiftJisCrLf);
}

void SourceUtf8(benchmark::State& state, Sample* sample) {
    Source(state, sample, TextForm::Utf8Lf);
}

// The baseline: a buffer of the source's size written to a file as the driver writes.
void WriteBytes(benchmark::State& state, Sample* sample, TextForm form) {
    const std::string bytes(SourceBytes(*sample, form), 'x');
    const fs::path path = sample->directory / "plain.c";
    for (auto _ : state) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetCounters(state, *sample, form);
}

void WriteBytesShiftJis(benchmark::State& state, Sample* sample) {
    WriteBytes(state, sample, TextForm::ShiftJisCrLf);
}

void WriteBytesUtf8(benchmark::State& state, Sample* sample) {
    WriteBytes(state, sample, TextForm::Utf8Lf);
}

// Runs the tool with the arguments, its output thrown away, and returns the CPU time (user
// and system) it used; nothing when it could not be started or failed.
std::optional<double> RunTool(const fs::path& tool, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), tool.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The command line from outside, as a teacher runs it: a whole process each time.
void RunCommandLine(benchmark::State& state, Sample* sample, const std::vector<std::string>& arguments) {
    double cpuSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> used = RunTool(sample->tool, arguments);
        if (!used) {
            state.SkipWithError("tamarisk-cli failed");
            break;
        }
        cpuSeconds += *used;
    }
    // The tool's own CPU time per run, in the unit of the times (milliseconds).
    state.counters["child_cpu"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void Export(benchmark::State& state, Sample* sample, std::string_view encoding) {
    const fs::path output = sample->directory / "exported.c";
    RunCommandLine(state, sample,
                   {"export", "--lang", "c", "--encoding", std::string(encoding), sample->programFile.string(), "-o",
                    output.string()});
    SetCounters(state, *sample, encoding == "sjis" ? TextForm::ShiftJisCrLf : TextForm::Utf8Lf);
}

void ExportShiftJis(benchmark::State& state, Sample* sample) {
    Export(state, sample, "sjis");
}

void ExportUtf8(benchmark::State& state, Sample* sample) {
    Export(state, sample, "utf8");
}

void Check(benchmark::State& state, Sample* sample) {
    RunCommandLine(state, sample, {"check", sample->programFile.string()});
}

// A language that refuses jumps to a chosen place (Java) is measured on the same program
// with those jumps turned into leaving the loop: as many nodes and bytes, nothing refused.
void TurnGotosIntoBreaks(CTamar2Doc& document) {
    for (const auto& routine : document.routines) {
        ForEachInFileOrder(routine->head, [](COrder* node) {
            if (auto* jump = node->kind == ORDER_JUMP ? dynamic_cast<COrderJump*>(node) : nullptr) {
                if (jump->jumpType == JUMP_GOTO) {
                    jump->jumpType = JUMP_BREAK;
                }
            }
        });
    }
}

// The sample program for the language, with its sources' sizes; nothing when the language
// has no generator or refuses the program.
std::unique_ptr<Sample> MakeSample(SourceLanguage language, int instructions, const fs::path& directory) {
    auto sample = std::make_unique<Sample>();
    sample->language = language;
    sample->instructions = instructions;
    sample->directory = directory;
    CTamar2Doc built;
    BuildLarge(built, instructions);
    RecordingHost host;
    std::unique_ptr<CCodeGen> generator = CreateCodeGen(language, built, host);
    if (generator == nullptr) {
        return nullptr;
    }
    if (generator->IsAborted()) {
        TurnGotosIntoBreaks(built);
    }
    // Generated from the program as the learner's file gives it: saved and read back, its
    // nodes laid out in memory as reading lays them out. Jumps turned into leaving a loop
    // from outside any loop make no valid file: such a program is generated as built.
    sample->programBytes = ProgramWriter::Write(built);
    if (ProgramFile::Parse(sample->programBytes, sample->document)) {
        sample->document.TakeProgramFrom(built);
    }
    for (TextForm form : {TextForm::ShiftJisCrLf, TextForm::Utf8Lf}) {
        generator = CreateCodeGen(language, sample->document, host);
        generator->SetTextForm(form);
        const std::optional<std::string> source = generator->WriteSource();
        if (!source) {
            std::fprintf(stderr, "codegen_bench: %s refused the sample program\n", LanguageName(language).data());
            return nullptr;
        }
        (form == TextForm::ShiftJisCrLf ? sample->sourceBytes : sample->utf8Bytes) = source->size();
    }
    return sample;
}

// Saves the sample program for the command line runs; false when tamarisk-cli is not
// beside this program or the file cannot be written.
bool PrepareCommandLine(Sample& sample) {
    std::error_code error;
    sample.tool = fs::read_symlink("/proc/self/exe", error).parent_path() / "tamarisk-cli";
    if (error || !fs::exists(sample.tool, error)) {
        std::fprintf(stderr, "codegen_bench: no %s: the command line is not measured\n", sample.tool.c_str());
        return false;
    }
    sample.programFile = sample.directory / "large.pg1";
    std::ofstream file(sample.programFile, std::ios::binary);
    file.write(sample.programBytes.data(), static_cast<std::streamsize>(sample.programBytes.size()));
    return static_cast<bool>(file);
}

benchmark::internal::Benchmark* Register(const std::string& prefix, Sample& sample,
                                         void (*run)(benchmark::State&, Sample*)) {
    const std::string name =
        prefix + "/" + std::string(LanguageName(sample.language)) + "/" + std::to_string(sample.instructions);
    return benchmark::RegisterBenchmark(name.c_str(), run, &sample)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "tamarisk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("codegen_bench: mkdtemp");
        return 1;
    }
    const fs::path directory = pattern;

    std::vector<std::unique_ptr<Sample>> samples;
    for (SourceLanguage language : kSourceLanguages) {
        for (int instructions : {10000, 100000}) {
            if (std::unique_ptr<Sample> sample = MakeSample(language, instructions, directory)) {
                samples.push_back(std::move(sample));
            }
        }
    }
    for (const auto& sample : samples) {
        Register("Generate", *sample, GenerateShiftJis);
        Register("GenerateUtf8", *sample, GenerateUtf8);
        Register("Source", *sample, SourceShiftJis);
        Register("SourceUtf8", *sample, SourceUtf8);
        Register("WriteBytes", *sample, WriteBytesShiftJis);
        Register("WriteBytesUtf8", *sample, WriteBytesUtf8);
        if (sample->language == SourceLanguage::C && sample->instructions == 100000 && PrepareCommandLine(*sample)) {
            // This process only waits for the tool: its wall-clock time sets the runs' count.
            Register("Export", *sample, ExportShiftJis)->UseRealTime();
            Register("ExportUtf8", *sample, ExportUtf8)->UseRealTime();
            Register("Check", *sample, Check)->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    fs::remove_all(directory, ignored);
    return 0;
}
