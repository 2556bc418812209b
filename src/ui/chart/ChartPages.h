#pragma once
// A routine's chart on A4 pages as a PDF document, for a handout: the chart at its size in
// the window (one chart pixel a pixel of a 96-dpi screen), made smaller to the page's
// width when it is wider but never larger, cut between figures where it is taller than a
// page (PageCuts), each page headed by a title and its number ("1 / 3"). Pages are drawn
// and written one at a time, each only with what shows on it (ChartStrips): the chain is
// walked once for the whole document.
//
// Needs the application object for the fonts (see QtChartSurface.h).

#include <QSize>
#include <QString>
#include <vector>

#include "ui/chart/ChartDrawing.h"

class CRoutine;
class QIODevice;

class ChartPages {
public:
    // Chart pixels per inch at 100 %.
    static constexpr int kResolution = 96;

    // The rows [top, bottom) of the chart one page shows.
    struct Rows {
        int top = 0;
        int bottom = 0;
        friend bool operator==(const Rows&, const Rows&) = default;
    };
    struct Plan {
        double scale = 1.0;  // the chart's size on the pages: 1 or less
        std::vector<Rows> pages;
    };
    enum class Ending { Written, Stopped, Failed };

    // What one page holds of a chart at 100 %, in chart pixels: the A4 page inside its
    // margins, less the heading.
    static QSize PageArea();
    // How the routine, laid out at fs (ChartLayout::LayoutRoutine must have run for it),
    // goes onto pages.
    static Plan PlanPages(const CRoutine& routine, int fs);
    // Writes the routine, laid out at fs, to device, telling progress after each page;
    // Stopped when progress stopped it (the device then holds part of a document), Failed
    // when the document could not be written.
    static Ending WritePdf(const CRoutine& routine, int fs, QIODevice& device, const QString& heading,
                           const DrawingProgress& progress = {});
};
