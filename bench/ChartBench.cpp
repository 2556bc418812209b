// The chart of routines of 100, 1,000 and 10,000 instructions: laying the routine out, and
// painting an 800 × 600 window of it with the window's QPainter surface on a QImage, once at
// the top of the chart and once in its middle. Layout should grow linearly; painting a
// window should cost nearly the same at every size, since only what meets the window is
// drawn.
//
//   chart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// bench/chart_ratios.py turns the JSON output (--benchmark_format=json) into the ratios to
// check.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "model/CTamar2Doc.h"
#include "model/ChainWalk.h"
#include "support/SamplePrograms.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

namespace {

constexpr int kFs = 12;
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

struct Sample {
    CTamar2Doc document;
    CRoutine* main = nullptr;
    std::size_t nodes = 0;
};

Sample& SampleOf(int instructions) {
    static std::map<int, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& sample = samples[instructions];
    if (!sample) {
        sample = std::make_unique<Sample>();
        BuildLarge(sample->document, instructions);
        sample->main = sample->document.FindRoutine("main");
        ForEachInFileOrder(sample->main->head, [&](COrder*) { ++sample->nodes; });
        ChartLayout::LayoutRoutine(*sample->main, kFs);
    }
    return *sample;
}

void Layout(benchmark::State& state) {
    Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChartLayout::LayoutRoutine(*sample.main, kFs);
        benchmark::DoNotOptimize(sample.main->extentHeight);
    }
    state.counters["nodes"] = static_cast<double>(sample.nodes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sample.nodes));
}

// The baseline of the layout: touching every node once in chain order and reading its cell,
// which is what any walk over the routine costs. Past the caches both are bound by memory.
void TouchNodes(benchmark::State& state) {
    Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long sum = 0;
        ForEachInFileOrder(sample.main->head, [&sum](COrder* node) { sum += node->row; });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = static_cast<double>(sample.nodes);
}

// Paints the window whose top is at the given share of the chart's height, as the chart
// view does in a paint event: white ground, the painter moved to the scroll position, the
// visible rectangle passed on.
void Paint(benchmark::State& state, double share) {
    Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    const int top = static_cast<int>(sample.main->extentHeight * share);
    const ChartRect visible{0, top, kWindowWidth, top + kWindowHeight};
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, -top);
        QtChartSurface surface(painter);
        ChartDrawing::DrawRoutine(surface, *sample.main, kFs, visible);
    }
    state.counters["nodes"] = static_cast<double>(sample.nodes);
}

void PaintTop(benchmark::State& state) {
    Paint(state, 0.0);
}

void PaintMiddle(benchmark::State& state) {
    Paint(state, 0.5);
}

}  // namespace

// 100,000 as well for the layout, with a plain walk over the same nodes beside it: per node,
// both slow down as the nodes outgrow the caches, and their ratio stays put when the growth
// is linear.
BENCHMARK(Layout)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TouchNodes)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintTop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintMiddle)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Fonts need the application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    char name[] = "chart_bench";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    InstallChartFontSubstitution();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
