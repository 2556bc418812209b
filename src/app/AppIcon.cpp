#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(40, 40, 120), 1.5));
    // start, a branch diamond and two boxes, joined by lines: a first program.
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(8, 1, 16, 6), 3, 3);
    painter.drawLine(QPointF(16, 7), QPointF(16, 10));
    painter.setBrush(QColor(255, 225, 225));
    painter.drawPolygon(QPolygonF({QPointF(16, 10), QPointF(23, 15), QPointF(16, 20), QPointF(9, 15)}));
    painter.drawLine(QPointF(16, 20), QPointF(16, 24));
    painter.drawLine(QPointF(23, 15), QPointF(27, 15));
    painter.drawLine(QPointF(27, 15), QPointF(27, 24));
    painter.setBrush(QColor(255, 255, 221));
    painter.drawRect(QRectF(10, 24, 12, 6));
    painter.drawRect(QRectF(23, 24, 8, 6));
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        icon.addPixmap(DrawIcon(size));
    }
    return icon;
}
