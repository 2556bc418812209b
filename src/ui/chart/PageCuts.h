#pragma once
// Where a chart too tall for one page is cut into pages: in the gaps between figures,
// never through a figure, so that every instruction is printed whole on one page. Plain
// C++ over the figures' vertical extents; the PDF writer turns the cuts into pages.

#include <vector>

class CRoutine;

// The rows of chart pixels one figure covers: top inclusive, bottom exclusive.
struct FigureSpan {
    int top = 0;
    int bottom = 0;
    friend bool operator==(const FigureSpan&, const FigureSpan&) = default;
};

class PageCuts {
public:
    // Where the pages after the first begin (chart pixels, increasing), when the chart from
    // row 0 is cut into pages of at most pageHeight rows. A page ends in the middle of the
    // lowest gap between figures that it reaches; only where no gap lies within a page (a
    // figure taller than a page) is a page cut at its full height, through that figure.
    // Pages go on while a figure reaches below the current one. Empty when every figure
    // fits on the first page, or when pageHeight is below 1. The figures may come in any
    // order and may overlap; spans without rows are ignored.
    static std::vector<int> Compute(std::vector<FigureSpan> figures, int pageHeight);

    // The extents of every figure of a routine laid out at character size fs
    // (ChartLayout::LayoutRoutine must have run for it).
    static std::vector<FigureSpan> FiguresOf(const CRoutine& routine, int fs);
};
