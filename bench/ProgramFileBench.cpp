// Program files of 1,000, 10,000 and 100,000 instructions: writing, parsing bytes already in
// memory, and loading from disk, with a plain read of the same file as the baseline in the
// same run. Parsing and loading are timed without tearing the document down again.
//
//   model_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// bench/ratios.py turns the JSON output (--benchmark_format=json) into the ratios to check:
// growth of parsing from 10,000 to 100,000 instructions, and loading against a plain read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/COrder.h"
#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"
#include "support/SamplePrograms.h"

namespace {

struct Sample {
    int instructions = 0;
    std::size_t nodes = 0;
    CTamar2Doc document;
    std::string bytes;
    std::filesystem::path path;
};

std::size_t CountNodes(const CTamar2Doc& document) {
    std::size_t nodes = 0;
    for (const auto& routine : document.routines) {
        ForEachInFileOrder(routine->head, [&nodes](COrder*) { ++nodes; });
    }
    return nodes;
}

void SetCounters(benchmark::State& state, const Sample& sample) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sample.bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(sample.bytes.size());
    state.counters["nodes"] = static_cast<double>(sample.nodes);
}

void Write(benchmark::State& state, Sample* sample) {
    for (auto _ : state) {
        std::string bytes = ProgramWriter::Write(sample->document);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetCounters(state, *sample);
}

// Reads into a scratch document with read; the document is destroyed with the timer paused.
template <class Read>
void ReadDocument(benchmark::State& state, const Sample& sample, Read read) {
    for (auto _ : state) {
        auto scratch = std::make_unique<CTamar2Doc>();
        if (std::optional<std::string> error = read(*scratch)) {
            state.SkipWithError(error->c_str());
            break;
        }
        state.PauseTiming();
        scratch.reset();
        state.ResumeTiming();
    }
    SetCounters(state, sample);
}

// Parsing bytes already in memory.
void Parse(benchmark::State& state, Sample* sample) {
    ReadDocument(state, *sample, [sample](CTamar2Doc& document) { return ProgramFile::Parse(sample->bytes, document); });
}

// The baseline: the same bytes read from the file into memory, nothing else.
void ReadBytes(benchmark::State& state, Sample* sample) {
    for (auto _ : state) {
        std::string bytes;
        if (std::optional<std::string> error = ProgramFile::ReadBytes(sample->path, bytes)) {
            state.SkipWithError(error->c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    SetCounters(state, *sample);
}

// Reading the file and parsing it, as opening a document does.
void Load(benchmark::State& state, Sample* sample) {
    ReadDocument(state, *sample, [sample](CTamar2Doc& document) { return ProgramFile::Load(sample->path, document); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }

    std::string dirTemplate = (std::filesystem::temp_directory_path() / "tamarisk-bench-XXXXXX").string();
    if (::mkdtemp(dirTemplate.data()) == nullptr) {
        std::perror("model_bench: mkdtemp");
        return 1;
    }
    const std::filesystem::path directory = dirTemplate;

    std::vector<std::unique_ptr<Sample>> samples;
    for (int instructions : {1000, 10000, 100000}) {
        auto sample = std::make_unique<Sample>();
        sample->instructions = instructions;
        BuildLarge(sample->document, instructions);
        sample->nodes = CountNodes(sample->document);
        sample->bytes = ProgramWriter::Write(sample->document);
        sample->path = directory / ("large" + std::to_string(instructions));
        sample->path += ".pg1";
        std::ofstream(sample->path, std::ios::binary).write(sample->bytes.data(),
                                                             static_cast<std::streamsize>(sample->bytes.size()));
        samples.push_back(std::move(sample));
    }

    for (const auto& sample : samples) {
        const std::pair<const char*, void (*)(benchmark::State&, Sample*)> runs[] = {
            {"Write/", Write}, {"Parse/", Parse}, {"ReadBytes/", ReadBytes}, {"Load/", Load}};
        for (const auto& [prefix, run] : runs) {
            std::string name = prefix;
            name += std::to_string(sample->instructions);
            benchmark::RegisterBenchmark(name.c_str(), run, sample.get())->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    return 0;
}
