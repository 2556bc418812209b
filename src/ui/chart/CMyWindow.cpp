/*
 * A scrollable overview of one routine's whole chart, drawn at its own zoom size. Constructing it
 * registers the window in the routine's window field, lays the routine out and sets the scroll
 * range. Redraw repeats that layout and range whenever the zoom changes. Painting draws only the
 * visible part, and a double click hands the routine back to the chart view. When the routine goes
 * away it calls RoutineDestroyed, which drops the pointer and closes the top-level window.
 */
#include "ui/chart/CMyWindow.h"

#include <QPainter>
#include <QScrollBar>

#include "ui/chart/CTamar2View.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

CMyWindow::CMyWindow(CTamar2View& chartView, CRoutine& routine, QWidget* parent)
    : QAbstractScrollArea(parent), chartView_(chartView), routine_(&routine) {
    // paintEvent fills the whole viewport white itself.
    viewport()->setAutoFillBackground(false);
    routine.window = this;
    Redraw();
}

CMyWindow::~CMyWindow() {
    // Clears the routine's field only if it still names this window and not another overview.
    if (routine_ != nullptr && routine_->window == this) {
        routine_->window = nullptr;
    }
}

void CMyWindow::RoutineDestroyed() {
    routine_ = nullptr;
    // Closes the top-level window that holds this scroll area.
    window()->close();
}

void CMyWindow::Redraw() {
    if (routine_ != nullptr) {
        ChartLayout::LayoutRoutine(*routine_, zoom_);
        extentWidth_ = routine_->extentWidth;
        extentHeight_ = routine_->extentHeight;
    }
    UpdateScrollRange();
    viewport()->update();
}

void CMyWindow::SetZoom(int fs) {
    zoom_ = fs;
    Redraw();
    emit ZoomChanged();
}

void CMyWindow::UpdateScrollRange() {
    CTamar2View::ApplyScrollExtent(*this, extentWidth_, extentHeight_);
}

void CMyWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CMyWindow::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (routine_ == nullptr) {
        return;
    }
    // The cells are the chart view's too (they do not depend on the size), so painting
    // needs no new layout.
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-origin);
    QtChartSurface surface(painter);
    // Only the visible rectangle, in chart coordinates after the scroll offset, is drawn.
    ChartDrawing::DrawRoutine(surface, *routine_, zoom_, ToChartRect(QRect(origin, viewport()->size())));
}

void CMyWindow::mouseDoubleClickEvent(QMouseEvent*) {
    if (routine_ == nullptr) {
        return;
    }
    chartView_.ShowRoutine(routine_->name);
    chartView_.window()->activateWindow();
    chartView_.setFocus();
}
