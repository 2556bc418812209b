// Cutting a tall chart into pages: in the middle of gaps between figures, as low as each
// page reaches; through a figure only where it is taller than a page.

#include "ui/chart/PageCuts.h"

#include <gtest/gtest.h>

#include "model/CTamar2Doc.h"
#include "support/SamplePrograms.h"
#include "ui/chart/ChartLayout.h"

namespace {

TEST(PageCuts, CutsAtTheLowestGapEachPageReaches) {
    // Four figures a row apart (the pitch at size 12): 20-52, 92-124, 164-196, 236-268.
    const std::vector<FigureSpan> rows{{20, 53}, {92, 125}, {164, 197}, {236, 269}};
    struct Case {
        const char* what;
        std::vector<FigureSpan> figures;
        int pageHeight;
        std::vector<int> cuts;
    };
    const Case cases[] = {
        {"all on one page", rows, 269, {}},
        {"the last figure one row too low", rows, 268, {216}},
        {"the page ends in a figure: back to the gap above it", rows, 200, {144}},
        {"the page ends in a gap below its middle", rows, 150, {144}},
        {"a page ending exactly at a gap's middle", rows, 144, {144}},
        {"small pages: one figure each", rows, 75, {72, 144, 216}},
        {"no gap within a page: a figure taller than it is cut", {{0, 500}}, 200, {200, 400}},
        {"a gap first, then a figure taller than a page", {{20, 40}, {60, 600}}, 200, {50, 250, 450}},
        {"figures side by side: the gap is below the taller", {{20, 53}, {20, 90}, {92, 125}}, 100, {91}},
        {"figures that touch may be parted where they meet", {{0, 100}, {100, 200}}, 150, {100}},
        {"any order", {{236, 269}, {20, 53}, {164, 197}, {92, 125}}, 200, {144}},
        {"no figures", {}, 10, {}},
        {"figures without rows are ignored", {{20, 53}, {500, 500}, {900, 800}}, 60, {}},
        {"no page height", rows, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageCuts::Compute(c.figures, c.pageHeight), c.cuts);
    }
}

TEST(PageCuts, NoCutOfALargeRoutineGoesThroughAFigure) {
    CTamar2Doc document;
    BuildLarge(document, 400);
    CRoutine& main = *document.FindRoutine("main");
    for (const int fs : {15, 12, 9}) {
        SCOPED_TRACE(fs);
        ChartLayout::LayoutRoutine(main, fs);
        const std::vector<FigureSpan> figures = PageCuts::FiguresOf(main, fs);
        ASSERT_FALSE(figures.empty());
        for (const int pageHeight : {600, 1000, 1047}) {
            const std::vector<int> cuts = PageCuts::Compute(figures, pageHeight);
            ASSERT_GT(cuts.size(), 3u);
            int top = 0;
            for (const int cut : cuts) {
                EXPECT_GT(cut, top);
                EXPECT_LE(cut - top, pageHeight);
                // A page is filled down to a gap near its end, a row or two of the chart
                // (6 fs apart) above it, where a tall figure spans the end.
                EXPECT_GT(cut - top, pageHeight - 2 * 6 * fs) << cut;
                for (const FigureSpan& figure : figures) {
                    EXPECT_FALSE(figure.top < cut && cut < figure.bottom) << cut;
                }
                top = cut;
            }
            int lowest = 0;
            for (const FigureSpan& figure : figures) {
                lowest = std::max(lowest, figure.bottom);
            }
            EXPECT_LE(lowest - top, pageHeight);  // the last page holds the rest
        }
    }
}

}  // namespace
