#include "ui/chart/QtChartSurface.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QStringList>
#include <vector>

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
    }
    // Flat caps leave the last point of a line out, as the chart's lines expect; miter
    // joins keep the corners of polylines square.
    qpen.setCapStyle(Qt::FlatCap);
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

// Restores the painter's pen, brush, font and composition mode when it goes.
class StateGuard {
public:
    explicit StateGuard(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~StateGuard() { painter_.restore(); }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    QPainter& painter_;
};

}  // namespace

QtChartSurface::QtChartSurface(QPainter& painter)
    : painter_(painter), savedAntialiasing_(painter.testRenderHint(QPainter::Antialiasing)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QtChartSurface::~QtChartSurface() {
    painter_.setRenderHint(QPainter::Antialiasing, savedAntialiasing_);
}

QFont QtChartSurface::ChartFont(int height) {
    QFont font(QString::fromUtf8(kChartFontFace));
    font.setPixelSize(std::max(1, height));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

const QFont& QtChartSurface::FontFor(int height) {
    auto it = fonts_.find(height);
    if (it == fonts_.end()) {
        it = fonts_.insert(height, ChartFont(height));
    }
    return *it;
}

void QtChartSurface::Rectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    StateGuard guard(painter_);
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(ToQColor(fill));
    painter_.drawRect(OutlineRect(rect));
}

void QtChartSurface::RoundRect(const ChartRect& rect, int ellipseWidth, int ellipseHeight, ChartColor fill,
                               const ChartPen& pen) {
    StateGuard guard(painter_);
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(ToQColor(fill));
    painter_.drawRoundedRect(OutlineRect(rect), ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
}

void QtChartSurface::Polygon(std::span<const ChartPoint> points, ChartColor fill, const ChartPen& pen) {
    StateGuard guard(painter_);
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(ToQColor(fill));
    painter_.drawPolygon(ToQPolygon(points));
}

void QtChartSurface::Polyline(std::span<const ChartPoint> points, const ChartPen& pen) {
    if (points.size() < 2 || pen.style == PenStyle::None) {
        return;
    }
    StateGuard guard(painter_);
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(ToQPolygon(points));
}

void QtChartSurface::Text(ChartPoint topLeft, std::string_view text, int height, ChartColor color) {
    StateGuard guard(painter_);
    const QFont& font = FontFor(height);
    painter_.setFont(font);
    painter_.setPen(ToQColor(color));
    // Top left, as the chart places texts; Qt places them by their baseline.
    const QFontMetrics metrics(font);
    painter_.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), QString::fromStdString(cp932::ToUtf8(text)));
}

int QtChartSurface::TextWidth(std::string_view text, int height) {
    const QFontMetrics metrics(FontFor(height));
    return metrics.horizontalAdvance(QString::fromStdString(cp932::ToUtf8(text)));
}

void QtChartSurface::NotXorRectangle(const ChartRect& rect, ChartColor fill, const ChartPen& pen) {
    if (rect.right - rect.left < 2 || rect.bottom - rect.top < 2) {
        return;
    }
    StateGuard guard(painter_);
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The inside and the outline separately, so that no pixel is inverted twice.
    painter_.fillRect(QRect(rect.left + 1, rect.top + 1, rect.right - rect.left - 2, rect.bottom - rect.top - 2),
                      ToQColor(fill));
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(OutlineRect(rect));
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
            return family;
        }
    }
    return QString();
}
