#pragma once
// The chart's drawing surface as an SVG document, written to a device piece by piece as
// the chart is drawn: a chart of any length is never held whole in memory.
//
// - Every primitive becomes one element, in chart pixels (the document's user units):
//   one-pixel lines run through pixel centres with crisp edges, as the window draws them.
// - Texts are measured with the chart font (QtChartSurface), placed by their baseline, and
//   name the family the chart font resolves to here, then the usual Japanese gothic fonts
//   and monospace: another program without the first uses the next one it has, and each
//   text keeps the width it has in the window, so Japanese texts do not run into each other.
// - The selection highlight is drawn plainly (SVG has no NOT-XOR); a saved chart has none.
//
// Needs the application object for the font (see QtChartSurface.h).

#include <QByteArray>
#include <QSize>
#include <QString>

#include "ui/chart/ChartSurface.h"

class QIODevice;

class SvgChartSurface : public ChartSurface {
public:
    // Writes the document's start: a white chart of that size with a title.
    SvgChartSurface(QIODevice& device, QSize size, const QString& title);

    // Writes the document's end; false when any write to the device failed.
    bool Finish();

    void Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;
    void RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                   const ChartPen& pen) override;
    void Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) override;
    void Polyline(std::span<const ChartPoint> points, const ChartPen& pen) override;
    void Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) override;
    int TextWidth(std::string_view text, int height) override;
    void NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;

    // The font-family list of every text: the family the chart font resolves to, then
    // IPAGothic, Noto Sans CJK JP, MS Gothic and monospace (each named once).
    static QString FontFamilies();

private:
    // Appends to the pending output and hands it to the device once it is large enough.
    void Write(const QByteArray& bytes);
    void Flush();
    void OutlinedRect(const ChartRect& rect, const QByteArray& corners, ChartColor fill, const ChartPen& pen);

    QIODevice& device_;
    QByteArray pending_;
    bool failed_ = false;
};
