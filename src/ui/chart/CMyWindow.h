#pragma once

#include <QAbstractScrollArea>

#include "model/CRoutine.h"

class CTamar2View;

// The overview of one routine: its whole chart at a zoom size of its own (15, 12, 9, or 3
// where only figures and lines are drawn). A double click shows the routine in the chart
// view. The routine knows its overview through its window field.
class CMyWindow : public QAbstractScrollArea, public RoutineWindow {
    Q_OBJECT

public:
    static constexpr int kInitialZoom = 3;

    CMyWindow(CTamar2View& chartView, CRoutine& routine, QWidget* parent);
    ~CMyWindow() override;

    // Lays the routine out at the zoom size, takes its extent as the scroll size, redraws.
    void Redraw();
    void SetZoom(int fs);
    int Zoom() const { return zoom_; }
    CRoutine* Routine() const { return routine_; }

    // The routine is going away: forget it and close the window.
    void RoutineDestroyed() override;

signals:
    void ZoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateScrollRange();

    CTamar2View& chartView_;
    CRoutine* routine_;
    int zoom_ = kInitialZoom;
    int extentWidth_ = 100;
    int extentHeight_ = 100;
};
