#pragma once
// The chart's drawing surface on a QPainter: what the chart view, the overview window, the
// picture copy and `tamarisk-cli render` draw on.
//
// - Shapes are drawn without antialiasing with a one-pixel pen, so lines are crisp; the
//   painter's transform (scrolling, a device pixel ratio) applies as usual. Lines are
//   clamped to the painter's device area first, so a line across a long chart costs no
//   more than a short one.
// - Texts are converted from CP932 and drawn in the face "ＭＳ ゴシック" with the pixel
//   size as height; call InstallChartFontSubstitution() once after the application object
//   exists so that the face maps to an installed Japanese gothic font.
// - The selection highlight uses QPainter::RasterOp_NotSourceXorDestination, which only
//   raster paint devices carry out (QImage, and widgets and pixmaps on the raster
//   backend, which is what Qt uses on Linux and with the offscreen platform). On other
//   devices the highlight is drawn plainly and drawing it twice does not erase it.
//
// The surface saves the painter's state when it is made and restores it when it goes; in
// between it sets pens, brushes and fonts as the primitives need them. The chart fonts are
// kept for the life of the application object; paint on its thread only.

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QColor>
#include <QPoint>
#include <vector>

#include "ui/chart/ChartSurface.h"

class QPainter;

class QtChartSurface : public ChartSurface {
public:
    explicit QtChartSurface(QPainter& painter);
    ~QtChartSurface() override;

    void Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;
    void RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                   const ChartPen& pen) override;
    void Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) override;
    void Polyline(std::span<const ChartPoint> points, const ChartPen& pen) override;
    void Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) override;
    int TextWidth(std::string_view text, int height) override;
    void NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;

    // The chart font at a height in pixels.
    static QFont ChartFont(int height);
    // The width in pixels of a CP932 text in the chart font at a height, and the font's
    // ascent there: how every surface that places chart texts measures them.
    static int MeasureText(std::string_view text, int height);
    static int Ascent(int height);

private:
    void UsePen(const ChartPen& pen);
    void UseBrush(ChartColor fill);
    // The device's area in chart coordinates, with a small margin.
    QRect ClipBox();
    // One segment of a polyline, cut to the box.
    void DrawSegment(QPoint a, QPoint b, const ChartPen& pen, const QRect& box);
    // Fills a run of pixels in one colour, unless the same run is there already.
    void FillPixels(const QRect& pixels, QRgb color);
    // Forgets the drawn segments that something drawn over bounds may have covered.
    void Touch(const QRect& bounds);

    // Horizontal and vertical segments drawn and not drawn over since.
    struct DrawnSegment {
        QRect box;
        QRgb color;
    };

    QPainter& painter_;
    ChartPen pen_;
    bool penSet_ = false;
    ChartColor brush_;
    bool brushSet_ = false;
    int fontHeight_ = 0;
    std::vector<DrawnSegment> drawn_;
    QRect clipBox_;
    QTransform clipTransform_;
    bool clipping_ = false;
    QRectF clipRect_;
    bool clipBoxValid_ = false;
};

// A Qt rectangle as a chart rectangle (right and bottom exclusive), for the visible area of
// a paint event in chart coordinates.
ChartRect ToChartRect(const QRect& rect);

// Maps the face "ＭＳ ゴシック" to an installed Japanese gothic font: IPAGothic, else
// "Noto Sans CJK JP", else whatever the font system chooses. Needs the application object
// (QGuiApplication or QApplication); the chart window and the CLI call it at start-up.
// Returns the family chosen, or an empty string when neither is installed.
QString InstallChartFontSubstitution();
