/*
 * Draws a laid-out chart one horizontal strip at a time, with ChartDrawing deciding what each
 * strip shows. The constructor splits the pieces into parts by rows and lists the pieces that have
 * a vertical stretch. Draw then calls Advance and Crossing, which only move forward through these
 * sorted lists, so strips must come top to bottom. Each strip merges the current parts and one
 * crossing piece per line into drawing order.
 */
#include "ui/chart/ChartStrips.h"

#include <algorithm>

ChartStrips::ChartStrips(const CRoutine& routine, int fs)
    : routine_(routine), fs_(fs), pieces_(ChartDrawing::Pieces(routine, fs)) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const ChartDrawing::Piece& piece = pieces_[i];
        // A piece with an empty through range is one part. Otherwise its two ends become parts and
        // the middle is left to Crossing: rows 2 to 40 with a stretch over rows 5 to 30 give parts
        // 2–4 and 31–40.
        if (piece.throughFirstRow > piece.throughLastRow) {
            parts_.push_back({i, piece.firstRow, piece.lastRow});
            continue;
        }
        parts_.push_back({i, piece.firstRow, piece.throughFirstRow - 1});
        parts_.push_back({i, piece.throughLastRow + 1, piece.lastRow});
        stretches_.push_back(i);
    }
    // stable_sort keeps parts with equal first rows in drawing order.
    std::stable_sort(parts_.begin(), parts_.end(),
                     [](const Part& a, const Part& b) { return a.firstRow < b.firstRow; });
    std::stable_sort(stretches_.begin(), stretches_.end(), [this](std::size_t a, std::size_t b) {
        return pieces_[a].throughFirstRow < pieces_[b].throughFirstRow;
    });
}

void ChartStrips::Advance(const ChartDrawing& drawing) {
    // Parts are admitted once each, in first-row order; a part starting below this strip waits for
    // a later strip.
    for (; partsReached_ < parts_.size() && parts_[partsReached_].firstRow <= drawing.LastVisibleRow();
         ++partsReached_) {
        current_.insert({parts_[partsReached_].piece, partsReached_});
    }
    // Parts that end above the strip leave for good, since later strips are no higher.
    std::erase_if(current_, [&](const auto& entry) { return parts_[entry.second].lastRow < drawing.FirstVisibleRow(); });
}

std::vector<std::size_t> ChartStrips::Crossing(const ChartDrawing& drawing) {
    // A stretch joins its line once its first row is at or above the strip's first visible row.
    for (; stretchesReached_ < stretches_.size() &&
           pieces_[stretches_[stretchesReached_]].throughFirstRow <= drawing.FirstVisibleRow();
         ++stretchesReached_) {
        const std::size_t index = stretches_[stretchesReached_];
        crossing_[pieces_[index].throughKey].push(index);
    }
    std::vector<std::size_t> last;
    for (auto it = crossing_.begin(); it != crossing_.end();) {
        // A stretch that ends above the strip's last row crosses no later strip either.
        auto& line = it->second;
        while (!line.empty() && !drawing.OnlyCrosses(pieces_[line.top()])) {
            line.pop();
        }
        if (line.empty()) {
            it = crossing_.erase(it);
            continue;
        }
        // The priority queue puts the highest index, the last drawn, on top, so one piece stands
        // for the whole line.
        last.push_back(line.top());
        ++it;
    }
    // Sorted by index so Draw can merge it with current_, which is ordered by piece.
    std::sort(last.begin(), last.end());
    return last;
}

void ChartStrips::Draw(ChartSurface& surface, const ChartRect& visible) {
    ChartDrawing drawing(surface, routine_, fs_, visible);
    Advance(drawing);
    const std::vector<std::size_t> crossing = Crossing(drawing);
    // The current parts and the crossing stretches, merged in drawing order; both ends of
    // a piece may be current, and it is drawn once.
    auto next = crossing.begin();
    // pieces_.size() is no valid index, so the first piece is never taken as already drawn.
    std::size_t drawn = pieces_.size();
    auto draw = [&](std::size_t piece) {
        // Repeated indexes come from both ends of one piece, or from a piece both current and
        // crossing; drawn skips the repeat.
        if (piece != drawn && drawing.MayShow(pieces_[piece])) {
            drawing.DrawPiece(pieces_[piece]);
        }
        drawn = piece;
    };
    for (const auto& [piece, part] : current_) {
        for (; next != crossing.end() && *next < piece; ++next) {
            draw(*next);
        }
        draw(piece);
    }
    for (; next != crossing.end(); ++next) {
        draw(*next);
    }
}
