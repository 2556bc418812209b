#pragma once
// A laid-out chart drawn strip by strip down its height, as the pages of a PDF are: the
// chain is walked once into the drawing's pieces, and each strip draws only the pieces
// whose rows meet it, in the order the whole chart draws them.
//
// Jump lines that only cross a strip (a goto far up the chart crosses every page in
// between) are drawn once for each line they share: of the pieces whose vertical
// stretches cross the strip on the same line, only the last in drawing order is drawn,
// since it covers the same pixels as the others and lies above them. The strip looks
// exactly as ChartDrawing::DrawRoutine draws it for that visible area, and a chart cut
// into many strips costs about one drawing of the whole chart, however many jump lines
// run through it.

#include <cstddef>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include "ui/chart/ChartDrawing.h"

class ChartStrips {
public:
    // The routine must have been laid out at fs (ChartLayout::LayoutRoutine) and stay as
    // it is while strips are drawn.
    ChartStrips(const CRoutine& routine, int fs);

    // Draws on surface what of the chart meets visible. Strips come top to bottom: each
    // starts and ends no higher than the one before.
    void Draw(ChartSurface& surface, const ChartRect& visible);

private:
    // Rows of a piece that strips draw it in: a whole piece, or one end of a piece with a
    // vertical stretch between its ends.
    struct Part {
        std::size_t piece;
        int firstRow;
        int lastRow;
    };

    // Parts whose rows the strip reaches join the current ones; those ended above it leave.
    void Advance(const ChartDrawing& drawing);
    // For each line that vertical stretches share, the last of the pieces whose stretch
    // crosses the whole strip, by drawing order.
    std::vector<std::size_t> Crossing(const ChartDrawing& drawing);

    const CRoutine& routine_;
    int fs_;
    std::vector<ChartDrawing::Piece> pieces_;  // in drawing order

    std::vector<Part> parts_;        // by first row
    std::size_t partsReached_ = 0;   // parts_ that strips have reached
    std::set<std::pair<std::size_t, std::size_t>> current_;  // (piece, part) reached, not ended

    std::vector<std::size_t> stretches_;  // pieces with a vertical stretch, by its first row
    std::size_t stretchesReached_ = 0;
    // For each line, the pieces whose stretch has begun above the strip, the last on top.
    std::map<int, std::priority_queue<std::size_t>> crossing_;
};
