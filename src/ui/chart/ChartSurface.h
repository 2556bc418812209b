#pragma once
// The small drawing surface the chart is drawn on: the handful of shapes a flowchart needs,
// in the chart's logical pixels. The window, the picture copy and PDF pages draw on a
// QPainter (QtChartSurface), SVG files on SvgChartSurface; tests record the primitives
// instead.
//
// Conventions every surface follows:
// - Rectangles are given as left, top, right, bottom with right and bottom exclusive, as
//   the chart's cell metric produces them: the outline of (10, 10, 20, 15) covers the
//   columns 10 to 19 and the rows 10 to 14.
// - Lines and polylines run through their points; the last point of a polyline is not
//   drawn (a line of the chart ends where the next one starts).
// - Pens are one pixel wide, solid or dotted; a pen of style None draws no outline.
// - Text is CP932 (the model's encoding), drawn with its top left at the given point in the
//   chart's face "ＭＳ ゴシック" (weight 400) at the given height in pixels (the character
//   cell height), on a transparent background.

#include <cstdint>
#include <span>
#include <string_view>

#include "model/COrder.h"
#include "ui/chart/ChartLayout.h"

// The face every chart text is drawn in; the application maps it to an installed Japanese
// gothic font (see QtChartSurface.h).
inline constexpr char kChartFontFace[] = "ＭＳ ゴシック";

// An RGB colour. The model keeps colours as COLORREF (0x00BBGGRR); FromColorRef converts.
struct ChartColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr ChartColor FromColorRef(COLORREF c) {
        return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                static_cast<std::uint8_t>((c >> 16) & 0xFF)};
    }
    friend bool operator==(const ChartColor&, const ChartColor&) = default;
};

inline constexpr ChartColor kChartBlack{0, 0, 0};
inline constexpr ChartColor kChartWhite{255, 255, 255};

enum class PenStyle { None, Solid, Dotted };

// A one-pixel pen.
struct ChartPen {
    PenStyle style = PenStyle::Solid;
    ChartColor color = kChartBlack;

    static constexpr ChartPen Solid(ChartColor c) { return {PenStyle::Solid, c}; }
    friend bool operator==(const ChartPen&, const ChartPen&) = default;
};

inline constexpr ChartPen kBlackPen{PenStyle::Solid, kChartBlack};
inline constexpr ChartPen kNoPen{PenStyle::None, kChartBlack};

// A rectangle in chart pixels; right and bottom are exclusive.
struct ChartRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Intersects(const ChartRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    friend bool operator==(const ChartRect&, const ChartRect&) = default;
};

class ChartSurface {
public:
    virtual ~ChartSurface() = default;

    // A rectangle filled with fill and outlined with pen.
    virtual void Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) = 0;
    // A rectangle whose corners are rounded by an ellipse of the given size.
    virtual void RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                           const ChartPen& pen) = 0;
    // A closed polygon filled with fill; outlined with pen unless its style is None.
    virtual void Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) = 0;
    // Connected lines through the points (at least two).
    virtual void Polyline(std::span<const ChartPoint> points, const ChartPen& pen) = 0;
    // CP932 text with its top left at topLeft, height pixels high, transparent background.
    virtual void Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) = 0;
    // The width in pixels that Text would cover for the text at that height.
    virtual int TextWidth(std::string_view text, int height) = 0;
    // The selection highlight: a rectangle filled and outlined in the NOT-XOR manner, every
    // pixel becoming the inverse of (colour XOR what is there), so that drawing the same
    // rectangle twice restores the picture.
    virtual void NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) = 0;
};
