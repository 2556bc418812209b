#pragma once
// A chart surface that records what is drawn on it, so that tests can compare the
// primitives with the chart's coordinates. Text widths are deterministic: half the height
// per byte (a double-byte character is as wide as it is high).

#include <ostream>
#include <string>
#include <vector>

#include "ui/chart/ChartSurface.h"

struct Primitive {
    enum Kind { RECTANGLE, ROUND_RECT, POLYGON, POLYLINE, TEXT, NOT_XOR_RECTANGLE };

    Kind kind = RECTANGLE;
    ChartRect rect;                   // rectangles
    std::vector<ChartPoint> points;   // polygons and polylines; the top left of a text
    ChartColor fill;                  // rectangles and polygons
    ChartPen pen;                     // everything but text
    int ellipse = 0;                  // round rectangles (width and height are equal here)
    std::string text;                 // text, as UTF-8
    int height = 0;                   // text
    ChartColor color;                 // text

    // The pixels the primitive can touch (texts by the recorded width).
    ChartRect Bounds() const;
    bool IsArrowStroke() const;  // a two-point line four pixels along each axis

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

std::ostream& operator<<(std::ostream& out, const Primitive& p);
std::ostream& operator<<(std::ostream& out, const ChartPoint& p);
std::ostream& operator<<(std::ostream& out, const ChartRect& r);
std::ostream& operator<<(std::ostream& out, const ChartColor& c);
std::ostream& operator<<(std::ostream& out, const ChartPen& p);

// Builders for expected primitives.
Primitive Rect(ChartRect rect, ChartColor fill);
Primitive Round(ChartRect rect, ChartColor fill);
Primitive Diamond(std::vector<ChartPoint> points, ChartColor fill);
Primitive Line(std::vector<ChartPoint> points, ChartPen pen = kBlackPen);
Primitive TextAt(ChartPoint at, std::string utf8, int height, ChartColor color);

class RecordingSurface : public ChartSurface {
public:
    void Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;
    void RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                   const ChartPen& pen) override;
    void Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) override;
    void Polyline(std::span<const ChartPoint> points, const ChartPen& pen) override;
    void Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) override;
    int TextWidth(std::string_view text, int height) override;
    void NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) override;

    static int Width(std::string_view cp932, int height) { return static_cast<int>(cp932.size()) * height / 2; }

    // The texts drawn, in order (UTF-8).
    std::vector<std::string> Texts() const;
    // The primitives of one kind.
    std::vector<Primitive> OfKind(Primitive::Kind kind) const;
    // The first text primitive with that content, or null.
    const Primitive* FindText(const std::string& utf8) const;
    bool Contains(const Primitive& p) const;

    std::vector<Primitive> primitives;
};
