#include "ui/chart/QtChartSurface.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QLineF>
#include <QPolygon>
#include <QRectF>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "model/Cp932.h"

namespace {

QColor ToQColor(ChartColor c) {
    return QColor(c.r, c.g, c.b);
}

QPen ToQPen(const ChartPen& pen) {
    if (pen.style == PenStyle::None) {
        return QPen(Qt::NoPen);
    }
    QPen qpen(ToQColor(pen.color));
    qpen.setWidth(1);
    if (pen.style == PenStyle::Dotted) {
        qpen.setDashPattern({1.0, 1.0});  // every other pixel
        qpen.setCapStyle(Qt::FlatCap);    // a longer cap would close the gaps
    } else {
        // Both end points drawn, whatever the direction; Polyline leaves out the last one.
        qpen.setCapStyle(Qt::SquareCap);
    }
    qpen.setJoinStyle(Qt::MiterJoin);
    return qpen;
}

// The outline of a chart rectangle (right and bottom exclusive) in Qt's terms, where a
// one-pixel outline of QRect(x, y, w, h) covers x to x + w.
QRect OutlineRect(const ChartRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
}

QPolygon ToQPolygon(std::span<const ChartPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const ChartPoint& p : points) {
        polygon.append(QPoint(p.x, p.y));
    }
    return polygon;
}

// From this many pixels along its longer axis, a slanting line is filled in straight runs.
constexpr int kLongSlant = 16;

// Moves the last point one pixel back towards the point before it, along the longer axis,
// so that the line leaves it out; a last segment of no length is dropped.
void LeaveOutLastPoint(QPolygon& polygon) {
    const QPoint before = polygon.at(polygon.size() - 2);
    const QPoint delta = polygon.last() - before;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    if (steps == 0) {
        polygon.removeLast();
        return;
    }
    auto oneStep = [steps](int d) { return (d * 2 + (d > 0 ? steps : -steps)) / (2 * steps); };
    polygon.last() -= QPoint(oneStep(delta.x()), oneStep(delta.y()));
}

// Clamps a horizontal or vertical segment to the box; false when it misses the box.
bool ClipStraight(QPoint& a, QPoint& b, const QRect& box) {
    if (!QRect(a, b).normalized().intersects(box)) {
        return false;
    }
    if (a.x() == b.x()) {
        a.setY(std::clamp(a.y(), box.top(), box.bottom()));
        b.setY(std::clamp(b.y(), box.top(), box.bottom()));
    } else {
        a.setX(std::clamp(a.x(), box.left(), box.right()));
        b.setX(std::clamp(b.x(), box.left(), box.right()));
    }
    return true;
}

// Cuts a slanting segment to the box (Liang-Barsky) without moving it: the part inside
// covers the same pixels as the whole line does there. False when it misses the box.
bool ClipSlanting(QLineF& line, const QRectF& box) {
    const qreal dx = line.dx();
    const qreal dy = line.dy();
    qreal from = 0.0;
    qreal to = 1.0;
    const qreal p[4] = {-dx, dx, -dy, dy};
    const qreal q[4] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(), box.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const qreal r = q[i] / p[i];
        if (p[i] < 0.0) {
            from = std::max(from, r);
        } else {
            to = std::min(to, r);
        }
    }
    if (from > to) {
        return false;
    }
    line = QLineF(line.pointAt(from), line.pointAt(to));
    return true;
}

// A chart font with what drawing needs of its metrics, made once per height: resolving a
// font through the font system costs more than drawing a chart's worth of text.
struct ChartFontEntry {
    QFont font;
    QFontMetrics metrics;
    int ascent = 0;
};

QHash<int, ChartFontEntry>* fontCache = nullptr;

void ForgetChartFonts() {
    delete fontCache;
    fontCache = nullptr;
}

const ChartFontEntry& FontFor(int height) {
    if (fontCache == nullptr) {
        fontCache = new QHash<int, ChartFontEntry>;
        qAddPostRoutine(ForgetChartFonts);  // before the application object goes
    }
    auto it = fontCache->find(height);
    if (it == fontCache->end()) {
        const QFont font = QtChartSurface::ChartFont(height);
        const QFontMetrics metrics(font);
        it = fontCache->insert(height, ChartFontEntry{font, metrics, metrics.ascent()});
    }
    return *it;
}

// How far a text can reach to the right: a double-byte character as wide as the font is
// high, a single-byte one half as wide (the chart's monospaced gothic), with a margin.
int TextReach(std::string_view text, int height) {
    int reach = height;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = cp932::CharLength(text, i);
        reach += length == 2 ? height : (height + 1) / 2;
        i += length;
    }
    return reach;
}

}  // namespace

QtChartSurface::QtChartSurface(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setBrush(Qt::NoBrush);
}

QtChartSurface::~QtChartSurface() {
    painter_.restore();
}

QFont QtChartSurface::ChartFont(int height) {
    QFont font(QString::fromUtf8(kChartFontFace));
    font.setPixelSize(std::max(1, height));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void QtChartSurface::UsePen(const ChartPen& pen) {
    if (!penSet_ || !(pen == pen_)) {
        painter_.setPen(ToQPen(pen));
        pen_ = pen;
        penSet_ = true;
    }
}

void QtChartSurface::UseBrush(ChartColor fill) {
    if (!brushSet_ || !(fill == brush_)) {
        painter_.setBrush(ToQColor(fill));
        brush_ = fill;
        brushSet_ = true;
    }
}

QRect QtChartSurface::ClipBox() {
    // The device's area in chart coordinates, a few pixels wider all round; lines are
    // clamped to it, so that a line across a long chart costs no more than a short one.
    // Worked out again only when the painter's transform or clipping has changed: asking a
    // PDF page for its size every time would cost more than the line.
    const QTransform transform = painter_.deviceTransform();
    const bool clipping = painter_.hasClipping();
    const QRectF clip = clipping ? painter_.clipBoundingRect() : QRectF();
    if (clipBoxValid_ && transform == clipTransform_ && clipping == clipping_ && clip == clipRect_) {
        return clipBox_;
    }
    clipTransform_ = transform;
    clipping_ = clipping;
    clipRect_ = clip;
    clipBoxValid_ = true;
    clipBox_ = QRect(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX);
    const QPaintDevice* device = painter_.device();
    if (device == nullptr || device->width() <= 0 || device->height() <= 0) {
        return clipBox_;  // a device without a size of its own, such as a QPicture
    }
    const qreal ratio = std::max<qreal>(1.0, device->devicePixelRatioF());
    QRectF area(0, 0, device->width() * ratio, device->height() * ratio);
    // A widget is painted through the window's backing store: the device transform then
    // also moves it to where the widget lies in the window, while the device's size is the
    // widget's own. Its area is mapped without that move.
    const bool widget = device->devType() == QInternal::Widget;
    bool invertible = false;
    const QTransform toChart = (widget ? painter_.combinedTransform() : transform).inverted(&invertible);
    if (!invertible) {
        return clipBox_;
    }
    area = toChart.mapRect(area);
    if (clipping) {
        area = area.intersected(clip);
    }
    clipBox_ = area.toAlignedRect().adjusted(-4, -4, 4, 4);
    return clipBox_;
}

void QtChartSurface::Touch(const QRect& bounds) {
    std::erase_if(drawn_, [&bounds](const DrawnSegment& segment) { return segment.box.intersects(bounds); });
}

void QtChartSurface::FillPixels(const QRect& pixels, QRgb color) {
    // Jump lines bundle in their lanes: a run that is already there, with nothing drawn
    // over it since, is not drawn again.
    for (const DrawnSegment& segment : drawn_) {
        if (segment.box == pixels && segment.color == color) {
            return;
        }
    }
    Touch(pixels);
    painter_.fillRect(pixels, QColor(color));
    drawn_.push_back({pixels, color});
}

void QtChartSurface::DrawSegment(QPoint a, QPoint b, const ChartPen& pen, const QRect& box) {
    const QRgb color = qRgb(pen.color.r, pen.color.g, pen.color.b);
    if (pen.style == PenStyle::Solid && (a.x() == b.x() || a.y() == b.y())) {
        // A horizontal or vertical one-pixel line is a one-pixel-wide rectangle, which the
        // raster engine fills faster than it strokes a line.
        if (ClipStraight(a, b, box)) {
            FillPixels(QRect(a, b).normalized(), color);
        }
        return;
    }
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    if (pen.style == PenStyle::Solid && std::max(std::abs(dx), std::abs(dy)) >= kLongSlant) {
        // A long slanting line, such as a jump line between columns that spans much of
        // the chart: one pixel per step along its longer axis, placed by the whole line's
        // equation, and filled in straight runs within the box. Where the line is steep,
        // the box holds only a few runs however long the line is, and every part of the
        // chart that is painted places the same pixels.
        const bool steep = std::abs(dy) >= std::abs(dx);
        const int from = steep ? a.y() : a.x();
        const int to = steep ? b.y() : b.x();
        const int along = to - from;
        const int across = steep ? dx : dy;
        const int start = steep ? a.x() : a.y();
        const int low = std::max(std::min(from, to), steep ? box.top() : box.left());
        const int high = std::min(std::max(from, to), steep ? box.bottom() : box.right());
        auto crossAt = [&](int t) {
            const std::int64_t num = 2 * static_cast<std::int64_t>(t - from) * across;
            const std::int64_t den = 2 * static_cast<std::int64_t>(along);
            const std::int64_t half = (num < 0) == (den < 0) ? along : -along;
            return start + static_cast<int>((num + half) / den);
        };
        auto fillRun = [&](int first, int last, int cross) {
            const QRect run = steep ? QRect(QPoint(cross, first), QPoint(cross, last))
                                    : QRect(QPoint(first, cross), QPoint(last, cross));
            if (run.intersects(box)) {
                FillPixels(run, color);
            }
        };
        if (low > high) {
            return;
        }
        // The crossing moves one way only: where runs are long, the end of each is found
        // by halving instead of step by step.
        const bool longRuns = 8 * static_cast<std::int64_t>(std::abs(across)) < std::abs(along);
        for (int runStart = low; runStart <= high;) {
            const int runCross = crossAt(runStart);
            int runEnd = runStart;
            if (longRuns) {
                int past = high + 1;  // the first step known to leave the run, or the end
                while (past - runEnd > 1) {
                    const int middle = runEnd + (past - runEnd) / 2;
                    (crossAt(middle) == runCross ? runEnd : past) = middle;
                }
            } else {
                while (runEnd < high && crossAt(runEnd + 1) == runCross) {
                    ++runEnd;
                }
            }
            fillRun(runStart, runEnd, runCross);
            runStart = runEnd + 1;
        }
        return;
    }
    QLineF line(a, b);
    if (!ClipSlanting(line, QRectF(box))) {
        return;
    }
    Touch(QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
    UsePen(pen);
    if (line.p1() == line.p2()) {
        painter_.drawPoint(line.p1());
    } else {
        painter_.drawLine(line);
    }
}

void QtChartSurface::Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    Touch(OutlineRect(rect));
    UsePen(pen);
    UseBrush(fill);
    painter_.drawRect(OutlineRect(rect));
}

void QtChartSurface::RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                               const ChartPen& pen) {
    Touch(OutlineRect(rect));
    UsePen(pen);
    UseBrush(fill);
    painter_.drawRoundedRect(OutlineRect(rect), ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
}

void QtChartSurface::Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) {
    const QPolygon polygon = ToQPolygon(points);
    Touch(polygon.boundingRect());
    UsePen(pen);
    UseBrush(fill);
    painter_.drawPolygon(polygon);
}

void QtChartSurface::Polyline(std::span<const ChartPoint> points, const ChartPen& pen) {
    if (points.size() < 2 || pen.style == PenStyle::None) {
        return;
    }
    QPolygon polygon = ToQPolygon(points);
    LeaveOutLastPoint(polygon);
    if (polygon.size() == 1) {
        polygon.append(polygon.at(0));  // a single pixel
    }
    const QRect box = ClipBox();
    for (int i = 0; i + 1 < polygon.size(); ++i) {
        DrawSegment(polygon.at(i), polygon.at(i + 1), pen, box);
    }
}

void QtChartSurface::Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) {
    const ChartFontEntry& font = FontFor(height);
    if (fontHeight_ != height) {
        painter_.setFont(font.font);
        fontHeight_ = height;
    }
    const QString string = QString::fromStdString(cp932::ToUtf8(text));
    Touch(QRect(topLeft.x - 2, topLeft.y - 2, TextReach(text, height) + 4, height + 4));
    UsePen(ChartPen::Solid(color));
    // Top left, as the chart places texts; Qt places them by their baseline.
    painter_.drawText(QPoint(topLeft.x, topLeft.y + font.ascent), string);
}

int QtChartSurface::TextWidth(std::string_view text, int height) {
    return MeasureText(text, height);
}

int QtChartSurface::MeasureText(std::string_view text, int height) {
    return FontFor(height).metrics.horizontalAdvance(QString::fromStdString(cp932::ToUtf8(text)));
}

int QtChartSurface::Ascent(int height) {
    return FontFor(height).ascent;
}

void QtChartSurface::NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    if (rect.right - rect.left < 2 || rect.bottom - rect.top < 2) {
        return;
    }
    Touch(OutlineRect(rect));
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The inside and the outline separately, so that no pixel is inverted twice.
    painter_.fillRect(QRect(rect.left + 1, rect.top + 1, rect.right - rect.left - 2, rect.bottom - rect.top - 2),
                      ToQColor(fill));
    UsePen(pen);
    painter_.setBrush(Qt::NoBrush);
    brushSet_ = false;
    painter_.drawRect(OutlineRect(rect));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

ChartRect ToChartRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QString InstallChartFontSubstitution() {
    const QString face = QString::fromUtf8(kChartFontFace);
    const QStringList families = QFontDatabase::families();
    for (const char* candidate : {"IPAGothic", "Noto Sans CJK JP"}) {
        const QString family = QString::fromLatin1(candidate);
        if (families.contains(family, Qt::CaseInsensitive)) {
            QFont::removeSubstitutions(face);
            QFont::insertSubstitution(face, family);
            ForgetChartFonts();  // fonts made before were resolved without it
            return family;
        }
    }
    return QString();
}
