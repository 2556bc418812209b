// Generating each language that has a generator for programs of 10,000 and 100,000
// instructions, through the whole driver (the output-file dialog answered at once, the file
// written), against writing the same number of bytes to a file in the same way, in the same
// run. Names: Generate/<language>/<n>, GenerateUtf8/<language>/<n>, WriteBytes/<language>/<n>.
//
//   codegen_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
//   bench/codegen_ratios.py run.json
//
// The ratios to check: growth from 10,000 to 100,000 instructions (linear: at most 12), and
// generation against the plain write of its bytes (at most 5).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codegen/CCodeGen.h"
#include "codegen/OutputPath.h"
#include "codegen/SourceLanguage.h"
#include "model/COrderJump.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "support/RecordingHost.h"
#include "support/SamplePrograms.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
    SourceLanguage language = SourceLanguage::C;
    int instructions = 0;
    CTamar2Doc document;
    std::size_t sourceBytes = 0;
    fs::path directory;
};

void SetCounters(benchmark::State& state, const Sample& sample) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sample.sourceBytes));
    state.counters["source_bytes"] = static_cast<double>(sample.sourceBytes);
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
    SetCounters(state, *sample);
}

void GenerateShiftJis(benchmark::State& state, Sample* sample) {
    Generate(state, sample, TextForm::ShiftJisCrLf);
}

void GenerateUtf8(benchmark::State& state, Sample* sample) {
    Generate(state, sample, TextForm::Utf8Lf);
}

// The baseline: a buffer of the source's size written to a file as the driver writes.
void WriteBytes(benchmark::State& state, Sample* sample) {
    const std::string bytes(sample->sourceBytes, 'x');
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
    SetCounters(state, *sample);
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
            auto sample = std::make_unique<Sample>();
            sample->language = language;
            sample->instructions = instructions;
            sample->directory = directory;
            BuildLarge(sample->document, instructions);
            RecordingHost host;
            std::unique_ptr<CCodeGen> generator = CreateCodeGen(language, sample->document, host);
            if (generator == nullptr) {
                break;
            }
            if (generator->IsAborted()) {
                TurnGotosIntoBreaks(sample->document);
                generator = CreateCodeGen(language, sample->document, host);
            }
            generator->SetTextForm(TextForm::ShiftJisCrLf);
            const std::optional<std::string> source = generator->WriteSource();
            if (!source) {
                std::fprintf(stderr, "codegen_bench: %s refused the sample program\n", LanguageName(language).data());
                break;
            }
            sample->sourceBytes = source->size();
            samples.push_back(std::move(sample));
        }
    }
    for (const auto& sample : samples) {
        const std::pair<const char*, void (*)(benchmark::State&, Sample*)> runs[] = {
            {"Generate/", GenerateShiftJis}, {"GenerateUtf8/", GenerateUtf8}, {"WriteBytes/", WriteBytes}};
        for (const auto& [prefix, run] : runs) {
            const std::string name =
                prefix + std::string(LanguageName(sample->language)) + "/" + std::to_string(sample->instructions);
            benchmark::RegisterBenchmark(name.c_str(), run, sample.get())->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    fs::remove_all(directory, ignored);
    return 0;
}
