#include "ui/chart/PageCuts.h"

#include <algorithm>

#include "model/ChainWalk.h"
#include "model/CRoutine.h"
#include "ui/chart/ChartLayout.h"

namespace {

// The middles of the gaps between figures, increasing. Figures that overlap or touch
// leave no rows between them; touching ones still leave a place to cut (where they meet).
std::vector<int> GapMiddles(std::vector<FigureSpan>& figures) {
    std::erase_if(figures, [](const FigureSpan& f) { return f.bottom <= f.top; });
    std::sort(figures.begin(), figures.end(), [](const FigureSpan& a, const FigureSpan& b) { return a.top < b.top; });
    std::vector<int> middles;
    if (figures.empty()) {
        return middles;
    }
    int coveredTo = figures.front().bottom;  // the first row below the figures so far
    for (const FigureSpan& figure : figures) {
        if (figure.top >= coveredTo) {
            middles.push_back(coveredTo + (figure.top - coveredTo) / 2);
        }
        coveredTo = std::max(coveredTo, figure.bottom);
    }
    return middles;
}

}  // namespace

std::vector<int> PageCuts::Compute(std::vector<FigureSpan> figures, int pageHeight) {
    std::vector<int> cuts;
    const std::vector<int> middles = GapMiddles(figures);
    if (figures.empty() || pageHeight < 1) {
        return cuts;
    }
    int lowest = 0;  // the first row below every figure
    for (const FigureSpan& figure : figures) {
        lowest = std::max(lowest, figure.bottom);
    }
    for (int start = 0; lowest - start > pageHeight;) {
        const int limit = start + pageHeight;
        // The lowest gap the page reaches, unless it lies at or above the page's top.
        const auto after = std::upper_bound(middles.begin(), middles.end(), limit);
        int cut = limit;
        if (after != middles.begin() && *std::prev(after) > start) {
            cut = *std::prev(after);
        }
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

std::vector<FigureSpan> PageCuts::FiguresOf(const CRoutine& routine, int fs) {
    std::vector<FigureSpan> figures;
    ForEachInFileOrder(routine.head, [&figures, fs](const COrder* node) {
        const int lines = ChartLayout::DrawnLines(*node);
        const ChartPoint top = ChartLayout::CellPoint(*node, lines, CORNER_TOP_LEFT, fs);
        const ChartPoint bottom = ChartLayout::CellPoint(*node, lines, CORNER_BOTTOM_RIGHT, fs);
        // The bottom corner's row is drawn too: a diamond's lowest point lies on it.
        figures.push_back({top.y, bottom.y + 1});
    });
    return figures;
}
