#include "ui/chart/ChartPicture.h"

#include <QPainter>
#include <QSvgGenerator>

#include "model/CRoutine.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

namespace {

QSize LaidOutSize(CRoutine& routine, int fs) {
    ChartLayout::LayoutRoutine(routine, fs);
    return {routine.extentWidth, routine.extentHeight};
}

void Draw(QPainter& painter, const QSize& size, const CRoutine& routine, int fs) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QtChartSurface surface(painter);
    ChartDrawing::DrawRoutine(surface, routine, fs);
}

}  // namespace

QImage ChartPicture::Render(CRoutine& routine, int fs, const COrder* selected, int place) {
    const QSize size = LaidOutSize(routine, fs);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, size, routine, fs);
    QtChartSurface surface(painter);
    ChartDrawing::DrawSelection(surface, selected, place, fs);
    return image;
}

bool ChartPicture::Save(CRoutine& routine, int fs, const QString& path) {
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        return Render(routine, fs).save(path, "PNG");
    }
    const QSize size = LaidOutSize(routine, fs);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(routine.name));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    Draw(painter, size, routine, fs);
    return painter.end();
}
