/*
 * Writes a chart as SVG text to a QIODevice, with one element for each drawing call. The
 * constructor writes the header, a white background and an opening group that sets the font list
 * and the one-pixel crisp strokes. Drawing calls append elements inside that group, and Finish
 * closes it and reports whether every write succeeded. Output is gathered in a buffer and handed
 * to the device in pieces. Texts are measured with the Qt chart font, so they take the same width
 * as in the window.
 */
#include "ui/chart/SvgChartSurface.h"

#include <QFontInfo>
#include <QIODevice>
#include <QStringList>

#include "model/Cp932.h"
#include "ui/chart/QtChartSurface.h"

namespace {

// Output is handed to the device in pieces of about this size.
constexpr qsizetype kPieceSize = 64 * 1024;

QByteArray Number(int value) {
    return QByteArray::number(value);
}

// A pixel's centre: one-pixel strokes through it cover exactly that pixel.
QByteArray Centre(int value) {
    // For example, 3 gives "3.5".
    return QByteArray::number(value + 0.5, 'f', 1);
}

// Each 8-bit channel becomes two lowercase hex digits, high nibble first; r=255, g=0, b=16 gives
// "#ff0010".
QByteArray Colour(ChartColor c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    QByteArray text("#");
    for (std::uint8_t part : {c.r, c.g, c.b}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 0xF];
    }
    return text;
}

QByteArray Escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// The dotted pattern "1 1" alternates single pixels, as the window's dotted pen does.
QByteArray Stroke(const ChartPen& pen) {
    switch (pen.style) {
    case PenStyle::None:
        return " stroke=\"none\"";
    case PenStyle::Dotted:
        return " stroke=\"" + Colour(pen.color) + "\" stroke-dasharray=\"1 1\"";
    case PenStyle::Solid:
        break;
    }
    return " stroke=\"" + Colour(pen.color) + "\"";
}

// place is Number for polygon corners and Centre for polyline points; output looks like "1,2 3,4".
QByteArray Points(std::span<const ChartPoint> points, QByteArray (*place)(int)) {
    QByteArray text;
    for (const ChartPoint& p : points) {
        if (!text.isEmpty()) {
            text += ' ';
        }
        text += place(p.x) + ',' + place(p.y);
    }
    return text;
}

}  // namespace

// The viewBox equals width and height, so one user unit is one pixel.
SvgChartSurface::SvgChartSurface(QIODevice& device, QSize size, const QString& title) : device_(device) {
    const QByteArray width = Number(size.width());
    const QByteArray height = Number(size.height());
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
          "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n<title>" + Escaped(title) + "</title>\n<rect width=\"" +
          width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n<g font-family=\"" + Escaped(FontFamilies()) +
          "\" font-weight=\"normal\" xml:space=\"preserve\" shape-rendering=\"crispEdges\" stroke-width=\"1\">\n");
}

// Call once, after all drawing; false when any write fell short.
bool SvgChartSurface::Finish() {
    Write("</g>\n</svg>\n");
    Flush();
    return !failed_;
}

// The family the chart font resolves to here comes first, then named fallbacks not already listed
// (ignoring case), each quoted, and finally the generic monospace.
QString SvgChartSurface::FontFamilies() {
    QStringList families{QFontInfo(QtChartSurface::ChartFont(12)).family()};
    for (const char* fallback : {"IPAGothic", "IPAゴシック", "Noto Sans CJK JP", "MS Gothic", kChartFontFace}) {
        const QString family = QString::fromUtf8(fallback);
        if (!families.contains(family, Qt::CaseInsensitive)) {
            families << family;
        }
    }
    QStringList quoted;
    for (const QString& family : families) {
        quoted << QLatin1Char('\'') + family + QLatin1Char('\'');
    }
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(", monospace");
}

void SvgChartSurface::Write(const QByteArray& bytes) {
    pending_ += bytes;
    if (pending_.size() >= kPieceSize) {
        Flush();
    }
}

// After one short write, failed_ stays set and later output is dropped; the buffer is cleared
// either way, so it stays small.
void SvgChartSurface::Flush() {
    if (!failed_ && !pending_.isEmpty() && device_.write(pending_) != pending_.size()) {
        failed_ = true;
    }
    pending_.clear();
}

// With left 10 and right 20, x is "10.5" and width 9, so the stroke covers pixels 10 through 19.
void SvgChartSurface::OutlinedRect(const ChartRect& rect, const QByteArray& corners, ChartColor fill,
                                   const ChartPen& pen) {
    // The outline runs through the pixels of the rectangle's edges, right and bottom
    // exclusive, as on every surface.
    Write("<rect x=\"" + Centre(rect.left) + "\" y=\"" + Centre(rect.top) + "\" width=\"" +
          Number(rect.right - rect.left - 1) + "\" height=\"" + Number(rect.bottom - rect.top - 1) + '"' + corners +
          " fill=\"" + Colour(fill) + '"' + Stroke(pen) + "/>\n");
}

void SvgChartSurface::Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    OutlinedRect(rect, QByteArray(), fill, pen);
}

void SvgChartSurface::RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                                const ChartPen& pen) {
    OutlinedRect(rect,
                 " rx=\"" + QByteArray::number(ellipseWidth / 2.0) + "\" ry=\"" + QByteArray::number(ellipseHeight / 2.0) +
                     '"',
                 fill, pen);
}

void SvgChartSurface::Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) {
    Write("<polygon points=\"" + Points(points, Number) + "\" fill=\"" + Colour(fill) + '"' + Stroke(pen) + "/>\n");
}

void SvgChartSurface::Polyline(std::span<const ChartPoint> points, const ChartPen& pen) {
    if (points.size() < 2 || pen.style == PenStyle::None) {
        return;
    }
    // Square ends cover the end pixels as the window's lines do.
    const QByteArray cap = pen.style == PenStyle::Solid ? " stroke-linecap=\"square\"" : QByteArray();
    // fill="none" keeps the open path from being filled between its ends.
    Write("<polyline points=\"" + Points(points, Centre) + "\" fill=\"none\"" + Stroke(pen) + cap + "/>\n");
}

// The baseline is the top plus the Qt font's ascent; textLength stretches or squeezes the glyphs
// to the measured width.
void SvgChartSurface::Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) {
    // The width the window gives the text is kept whatever font draws it.
    Write("<text x=\"" + Number(topLeft.x) + "\" y=\"" + Number(topLeft.y + QtChartSurface::Ascent(height)) +
          "\" font-size=\"" + Number(height) + "\" fill=\"" + Colour(color) + "\" textLength=\"" +
          Number(TextWidth(text, height)) + "\" lengthAdjust=\"spacingAndGlyphs\">" +
          Escaped(QString::fromStdString(cp932::ToUtf8(text))) + "</text>\n");
}

int SvgChartSurface::TextWidth(std::string_view text, int height) {
    return QtChartSurface::MeasureText(text, height);
}

// Drawn as an ordinary rectangle, so drawing it a second time leaves it in place.
void SvgChartSurface::NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    Rectangle(rect, fill, pen);
}
