/*
 * Puts a laid-out routine on A4 PDF pages. PageArea gives the chart pixels a page holds under the
 * heading band. PlanPages picks a scale and the rows each page shows, cut by PageCuts. WritePdf
 * then draws each page's rows through one ChartStrips, which keeps state between pages and so
 * needs the pages in top-to-bottom order. Each page gets its heading unscaled, then the chart
 * scaled and shifted so its rows start just under the band.
 */
#include "ui/chart/ChartPages.h"

#include <QFontMetrics>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "model/CRoutine.h"
#include "ui/chart/ChartStrips.h"
#include "ui/chart/PageCuts.h"
#include "ui/chart/QtChartSurface.h"

namespace {

constexpr qreal kMarginMm = 12.0;
constexpr int kHeadingTextHeight = 12;                  // pixels at 96 dpi: 9 points
constexpr int kHeadingHeight = 2 * kHeadingTextHeight;  // the heading's band above the chart

QPageLayout A4Layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// The title at the left of the band, the page's number at its right, a thin line below.
void DrawHeading(QPainter& painter, int width, const QString& heading, int page, int pages) {
    const QFont font = QtChartSurface::ChartFont(kHeadingTextHeight);
    const QFontMetrics metrics(font);
    const QString number = QStringLiteral("%1 / %2").arg(page).arg(pages);
    const int numberWidth = metrics.horizontalAdvance(number);
    const QRect band(0, 0, width, kHeadingTextHeight + 4);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(heading, Qt::ElideRight, std::max(0, width - numberWidth - kHeadingTextHeight)));
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, number);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(0, band.bottom() + 2, width, band.bottom() + 2);
}

}  // namespace

QSize ChartPages::PageArea() {
    const QRect paint = A4Layout().paintRectPixels(kResolution);
    // Pixels at kResolution, so one unit is one chart pixel at scale 1.
    return {paint.width(), paint.height() - kHeadingHeight};
}

ChartPages::Plan ChartPages::PlanPages(const CRoutine& routine, int fs) {
    const QSize area = PageArea();
    Plan plan;
    // The scale only shrinks: an area 700 wide and an extent 1400 wide give 0.5, while a narrower
    // chart stays at 1. max(1, …) keeps a zero width from dividing by zero.
    plan.scale = std::min(1.0, static_cast<double>(area.width()) / std::max(1, routine.extentWidth));
    // The page height in chart pixels: at scale 0.5 a page holds twice as many chart rows.
    const int pageHeight = static_cast<int>(std::floor(area.height() / plan.scale));
    int top = 0;
    // Each cut closes one page and opens the next, so pages follow one another with no gap or
    // overlap.
    for (const int cut : PageCuts::Compute(PageCuts::FiguresOf(routine, fs), pageHeight)) {
        plan.pages.push_back({top, cut});
        top = cut;
    }
    // The last page shows the rest, down to the chart's margin as far as it fits.
    plan.pages.push_back({top, std::min(routine.extentHeight, top + pageHeight)});
    return plan;
}

ChartPages::Ending ChartPages::WritePdf(const CRoutine& routine, int fs, QIODevice& device, const QString& heading,
                                        const DrawingProgress& progress) {
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setPageLayout(A4Layout());
    writer.setTitle(heading);
    writer.setCreator(QStringLiteral("tamarisk"));
    const Plan plan = PlanPages(routine, fs);
    const int count = static_cast<int>(plan.pages.size());
    const int width = PageArea().width();
    // One ChartStrips serves every page, so the chain's pieces are found once for the whole
    // document.
    ChartStrips strips(routine, fs);

    QPainter painter;
    if (!painter.begin(&writer)) {
        return Ending::Failed;
    }
    for (int i = 0; i < count; ++i) {
        // The writer starts on its first page; only later pages need newPage.
        if (i > 0 && !writer.newPage()) {
            return Ending::Failed;
        }
        DrawHeading(painter, width, heading, i + 1, count);
        const Rows rows = plan.pages[i];
        const ChartRect shown{0, rows.top, routine.extentWidth, rows.bottom};
        painter.save();
        // The order matters: the band offset is applied unscaled, then the scale, then the shift
        // by rows.top in chart pixels, so chart row rows.top lands just under the band.
        painter.translate(0, kHeadingHeight);
        painter.scale(plan.scale, plan.scale);
        painter.translate(0, -rows.top);
        // The clip, in chart coordinates, keeps figures that straddle a cut from spilling into the
        // band or below the page's rows.
        painter.setClipRect(QRect(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top));
        {
            // The surface lives only for this page's drawing and is gone before painter.restore.
            QtChartSurface surface(painter);
            strips.Draw(surface, shown);
        }
        painter.restore();
        // A false from progress ends the painter and leaves the pages written so far in the
        // device.
        if (progress && !progress(i + 1, count)) {
            painter.end();
            return Ending::Stopped;
        }
    }
    // end() finishes the document, and a failure there makes the whole run Failed.
    return painter.end() ? Ending::Written : Ending::Failed;
}
