#include "ui/chart/CTamar2View.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "model/CTamar2Doc.h"
#include "ui/chart/CMyWindow.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartHitTest.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

namespace {

// The scroll position that brings point p of the chart into a window of size `window`,
// for one axis: the classic rule keeps a margin at the near edge and centres a point that
// went past the far one.
int ScrollAxisToShow(int p, int pos, int window, int cell, int extent, int nearMargin, int centreShift) {
    if (p - pos > window - cell) {
        pos = p - window / 2 + centreShift;
        pos = std::min(pos, extent - window);
        return std::max(pos, 0);
    }
    if (p - pos < nearMargin) {
        return std::max(p - nearMargin, 0);
    }
    return pos;
}

}  // namespace

CTamar2View::CTamar2View(CTamar2Doc& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    UpdateScrollRange();
}

void CTamar2View::ShowRoutine(const std::string& name) {
    routine_ = document_.FindRoutine(name);
    selected_ = routine_ != nullptr ? routine_->head : nullptr;
    place_ = 0;
    Relayout();
    emit SelectionChanged();
}

void CTamar2View::Detach() {
    routine_ = nullptr;
    selected_ = nullptr;
    place_ = 0;
}

void CTamar2View::Relayout() {
    if (routine_ != nullptr) {
        ChartLayout::LayoutRoutine(*routine_, fs_);
        extentWidth_ = routine_->extentWidth;
        extentHeight_ = routine_->extentHeight;
        if (auto* overview = dynamic_cast<CMyWindow*>(routine_->window)) {
            overview->Redraw();
        }
    }
    UpdateScrollRange();
    viewport()->update();
    emit Relayouted();
}

void CTamar2View::SetCharacterSize(int fs) {
    fs_ = fs;
    Relayout();
}

void CTamar2View::ToggleJapaneseConditions() {
    document_.japaneseConditions = document_.japaneseConditions != 0 ? 0 : 1;
    viewport()->update();
}

QPoint CTamar2View::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint CTamar2View::ToChart(const QPoint& viewportPoint) const {
    return viewportPoint + ScrollPosition();
}

void CTamar2View::ApplyScrollExtent(QAbstractScrollArea& area, int width, int height) {
    const QSize window = area.viewport()->size();
    area.horizontalScrollBar()->setRange(0, std::max(0, width - window.width()));
    area.verticalScrollBar()->setRange(0, std::max(0, height - window.height()));
    area.horizontalScrollBar()->setPageStep(window.width());
    area.verticalScrollBar()->setPageStep(window.height());
}

void CTamar2View::UpdateScrollRange() {
    ApplyScrollExtent(*this, extentWidth_, extentHeight_);
}

void CTamar2View::ScrollTo(int x, int y) {
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CTamar2View::Select(int place, COrder* node) {
    if (node == nullptr) {
        return;
    }
    selected_ = node;
    place_ = place;
    viewport()->update();
    ScrollIntoView();
    emit SelectionChanged();
}

void CTamar2View::ScrollIntoView() {
    const ChartPoint p = ChartLayout::CellPoint(*selected_, 0, CORNER_TOP_LEFT, fs_);
    const ChartPoint cell = ChartLayout::CellPoint(1, 1, 0, CORNER_TOP_LEFT, fs_);
    const QSize window = viewport()->size();
    const QPoint pos = ScrollPosition();
    ScrollTo(ScrollAxisToShow(p.x, pos.x(), window.width(), cell.x, extentWidth_, 8, 8),
             ScrollAxisToShow(p.y, pos.y(), window.height(), cell.y, extentHeight_, 20, 0));
}

void CTamar2View::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (routine_ == nullptr) {
        return;
    }
    const QPoint origin = ScrollPosition();
    painter.translate(-origin);
    QtChartSurface surface(painter);
    const ChartRect visible{origin.x(), origin.y(), origin.x() + viewport()->width(), origin.y() + viewport()->height()};
    ChartDrawing::DrawRoutine(surface, *routine_, fs_, visible);
    ChartDrawing::DrawSelection(surface, selected_, place_, fs_);
}

void CTamar2View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CTamar2View::ClickAt(const QPoint& chartPoint) {
    if (routine_ == nullptr) {
        return;
    }
    const ChartHit hit = ChartHitTest::HitTest(*routine_, chartPoint.x(), chartPoint.y(), fs_);
    Select(hit.place, hit.node);
}

void CTamar2View::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        panning_ = true;
        panStart_ = ToChart(event->position().toPoint());
        viewport()->grabMouse();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton || panning_ || busy_) {
        return;
    }
    busy_ = true;
    ClickAt(ToChart(event->position().toPoint()));
    busy_ = false;
}

void CTamar2View::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) {
        return;
    }
    // The chart point under the cursor moves back to the press point.
    const QPoint moved = panStart_ - ToChart(event->position().toPoint());
    const QPoint target = ScrollPosition() + moved;
    ScrollTo(target.x(), target.y());  // the scroll bars keep it within the chart
}

void CTamar2View::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && panning_) {
        panning_ = false;
        viewport()->releaseMouse();
        viewport()->unsetCursor();
    }
}

bool CTamar2View::MoveSelectionByKey(int key) {
    COrder* node = selected_;
    switch (key) {
    case Qt::Key_Up:
        if (place_ == 0) {
            Select(1, node);
        } else if (node->prev != nullptr) {
            Select(0, node->prev);
        }
        return true;
    case Qt::Key_Down:
        if (node->next != nullptr) {
            if (place_ == 0) {
                Select(1, node->next);
            } else {
                Select(0, node);
            }
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // As a click in the neighbouring column, level with the selection.
        const int width = 12 * fs_ + 8;
        const ChartPoint p = ChartLayout::CellPoint(*node, 0, CORNER_BOTTOM_RIGHT, fs_);
        const int x = key == Qt::Key_Right ? p.x + width / 2 : p.x - width - width / 2;
        const int y = place_ == 1 ? p.y - 4 : p.y + 8;
        if (!busy_ && !panning_) {
            ClickAt({x, y});
        }
        return true;
    }
    default:
        return false;
    }
}

void CTamar2View::keyPressEvent(QKeyEvent* event) {
    if (selected_ != nullptr && MoveSelectionByKey(event->key())) {
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CTamar2View::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CTamar2View::dropEvent(QDropEvent* event) {
    // Only the first item dropped counts; one that is no local file is named as it is, so
    // that it is refused as not being a program file.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(paths);
    }
}
