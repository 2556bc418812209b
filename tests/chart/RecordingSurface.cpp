/*
 * Records each drawing call as a Primitive appended to `primitives` in call order, so tests can
 * compare what was drawn with exact chart coordinates. Recordings are built with the same builders
 * tests use for expected values (Rect, Diamond, Line, TextAt), and Contains compares them with the
 * defaulted ==, so every field must match. Text arrives in CP932 and is stored as UTF-8. Widths
 * come from the deterministic Width, half the height per byte. The stream operators print
 * primitives so that failed expectations show readable values.
 */
#include "chart/RecordingSurface.h"

#include <algorithm>
#include <cstdlib>

#include "model/Cp932.h"

std::ostream& operator<<(std::ostream& out, const ChartPoint& p) {
    return out << "(" << p.x << "," << p.y << ")";
}

std::ostream& operator<<(std::ostream& out, const ChartRect& r) {
    // The closing parenthesis marks right and bottom as exclusive, the same way Bounds builds its
    // boxes.
    return out << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}

std::ostream& operator<<(std::ostream& out, const ChartColor& c) {
    return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

std::ostream& operator<<(std::ostream& out, const ChartPen& p) {
    // Indexed by the pen style's integer value, so the names follow the order none, solid, dotted.
    static const char* const styles[] = {"none", "solid", "dotted"};
    return out << styles[static_cast<int>(p.style)] << " " << p.color;
}

std::ostream& operator<<(std::ostream& out, const Primitive& p) {
    switch (p.kind) {
    case Primitive::RECTANGLE:
        return out << "Rectangle " << p.rect << " fill " << p.fill << " pen " << p.pen;
    case Primitive::ROUND_RECT:
        return out << "RoundRect " << p.rect << " ellipse " << p.ellipse << " fill " << p.fill << " pen " << p.pen;
    case Primitive::NOT_XOR_RECTANGLE:
        return out << "NotXorRectangle " << p.rect << " fill " << p.fill << " pen " << p.pen;
    case Primitive::POLYGON:
    case Primitive::POLYLINE:
        out << (p.kind == Primitive::POLYGON ? "Polygon" : "Polyline");
        for (const ChartPoint& point : p.points) {
            out << " " << point;
        }
        if (p.kind == Primitive::POLYGON) {
            out << " fill " << p.fill;
        }
        return out << " pen " << p.pen;
    case Primitive::TEXT:
        // A text primitive holds exactly one point, its top left, as TextAt sets it.
        return out << "Text \"" << p.text << "\" at " << p.points.front() << " height " << p.height << " "
                   << p.color;
    }
    // Reached only for a kind value outside the enum.
    return out;
}

ChartRect Primitive::Bounds() const {
    switch (kind) {
    case POLYGON:
    case POLYLINE: {
        // Needs at least one point. The box starts as the first point's one-pixel cell, and each
        // point widens it, with right and bottom one past the point. For example, (10,5) and
        // (14,9) give [10,5 - 15,10).
        ChartRect box{points.front().x, points.front().y, points.front().x + 1, points.front().y + 1};
        for (const ChartPoint& p : points) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x + 1);
            box.bottom = std::max(box.bottom, p.y + 1);
        }
        return box;
    }
    case TEXT: {
        // The width is measured on CP932 bytes, as the drawing code measured it, falling back to
        // the UTF-8 bytes if conversion fails. For example, "漢字" is 4 bytes, so at height 12 the
        // box is 24 wide.
        const std::string cp932 = cp932::FromUtf8(text).value_or(text);
        const ChartPoint at = points.front();
        return {at.x, at.y, at.x + RecordingSurface::Width(cp932, height), at.y + height};
    }
    default:
        return rect;
    }
}

// Matches the arrow head's strokes, such as (114,92) to (118,88).
bool Primitive::IsArrowStroke() const {
    return kind == POLYLINE && points.size() == 2 && std::abs(points[1].x - points[0].x) == 4 &&
           std::abs(points[1].y - points[0].y) == 4;
}

Primitive Rect(ChartRect rect, ChartColor fill) {
    Primitive p;
    p.kind = Primitive::RECTANGLE;
    p.rect = rect;
    p.fill = fill;
    p.pen = kBlackPen;
    return p;
}

Primitive Round(ChartRect rect, ChartColor fill) {
    Primitive p = Rect(rect, fill);
    p.kind = Primitive::ROUND_RECT;
    // Expected round rectangles always use a 20 by 20 ellipse.
    p.ellipse = 20;
    return p;
}

Primitive Diamond(std::vector<ChartPoint> points, ChartColor fill) {
    Primitive p;
    p.kind = Primitive::POLYGON;
    p.points = std::move(points);
    p.fill = fill;
    // Polygons are expected without an outline; the Polygon override replaces this pen with the
    // one drawn.
    p.pen = kNoPen;
    return p;
}

Primitive Line(std::vector<ChartPoint> points, ChartPen pen) {
    Primitive p;
    p.kind = Primitive::POLYLINE;
    p.points = std::move(points);
    p.pen = pen;
    return p;
}

Primitive TextAt(ChartPoint at, std::string utf8, int height, ChartColor color) {
    Primitive p;
    p.kind = Primitive::TEXT;
    p.points = {at};
    p.text = std::move(utf8);
    p.height = height;
    p.color = color;
    return p;
}

void RecordingSurface::Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    Primitive p = Rect(rect, fill);
    // Rect sets a black pen, so the pen actually drawn must overwrite it.
    p.pen = pen;
    primitives.push_back(std::move(p));
}

void RecordingSurface::RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                                 const ChartPen& pen) {
    Primitive p = Rect(rect, fill);
    p.kind = Primitive::ROUND_RECT;
    p.pen = pen;
    // An unequal ellipse records -1, so it can never equal a Round builder's primitive.
    p.ellipse = ellipseWidth == ellipseHeight ? ellipseWidth : -1;
    primitives.push_back(std::move(p));
}

void RecordingSurface::Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) {
    // The span is copied into the primitive's own vector.
    Primitive p = Diamond({points.begin(), points.end()}, fill);
    p.pen = pen;
    primitives.push_back(std::move(p));
}

void RecordingSurface::Polyline(std::span<const ChartPoint> points, const ChartPen& pen) {
    primitives.push_back(Line({points.begin(), points.end()}, pen));
}

void RecordingSurface::Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) {
    // Stored as UTF-8 so tests can write expected texts as plain literals.
    primitives.push_back(TextAt(topLeft, cp932::ToUtf8(text), height, color));
}

int RecordingSurface::TextWidth(std::string_view text, int height) {
    // Integer division: 3 bytes at height 9 give 13.
    return Width(text, height);
}

void RecordingSurface::NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    Primitive p = Rect(rect, fill);
    p.kind = Primitive::NOT_XOR_RECTANGLE;
    p.pen = pen;
    primitives.push_back(std::move(p));
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> texts;
    for (const Primitive& p : primitives) {
        if (p.kind == Primitive::TEXT) {
            texts.push_back(p.text);
        }
    }
    return texts;
}

std::vector<Primitive> RecordingSurface::OfKind(Primitive::Kind kind) const {
    std::vector<Primitive> result;
    std::copy_if(primitives.begin(), primitives.end(), std::back_inserter(result),
                 [kind](const Primitive& p) { return p.kind == kind; });
    return result;
}

// The pointer refers into primitives and is invalidated once more is drawn.
const Primitive* RecordingSurface::FindText(const std::string& utf8) const {
    for (const Primitive& p : primitives) {
        if (p.kind == Primitive::TEXT && p.text == utf8) {
            return &p;
        }
    }
    return nullptr;
}

// Every field takes part, including unused ones, so hand-built primitives must leave those at the
// builders' defaults.
bool RecordingSurface::Contains(const Primitive& wanted) const {
    return std::find(primitives.begin(), primitives.end(), wanted) != primitives.end();
}
