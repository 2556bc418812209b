/*
 * Opens and runs the separate window that holds a routine's overview, with a menu of four zoom
 * sizes. OpenOverview reuses the window the routine already has and otherwise builds one parented
 * to the chart's main window. Each menu item sets its zoom on the CMyWindow, and the CMyWindow's
 * ZoomChanged signal moves the check marks, so the marks follow zoom changes from either side.
 */
#include "ui/chart/MyFrame.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

#include "model/Cp932.h"
#include "ui/chart/CMyWindow.h"
#include "ui/chart/CTamar2View.h"

MyFrame* MyFrame::OpenOverview(CTamar2View& chartView, CRoutine& routine) {
    // routine.window holding a CMyWindow means an overview is open; its top-level window is the
    // MyFrame that holds it.
    if (auto* existing = dynamic_cast<CMyWindow*>(routine.window)) {
        auto* frame = static_cast<MyFrame*>(existing->window());
        frame->raise();
        frame->activateWindow();
        return frame;
    }
    auto* frame = new MyFrame(chartView, routine);
    frame->show();
    return frame;
}

MyFrame::MyFrame(CTamar2View& chartView, CRoutine& routine)
    // A window of its own, but owned by the main window so that it goes with it.
    : QMainWindow(chartView.window(), Qt::Window), overview_(new CMyWindow(chartView, routine, this)) {
    // The frame is deleted when closed, so each new request builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("全体図－") + QString::fromStdString(cp932::ToUtf8(routine.name)));
    setCentralWidget(overview_);
    resize(500, 400);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("表示(&P)"));
    const struct {
        ZoomCommand id;
        const char* label;
        int zoom;
        const char* status;
    } items[] = {
        {ID_ZOOM_LARGE, "拡大(&B)", 15, "少し拡大して表示します"},
        {ID_ZOOM_NORMAL, "普通(&N)", 12, "普通の大きさで表示します"},
        {ID_ZOOM_SMALL, "縮小(&M)", 9, "すこし縮小して表示します"},
        {ID_ZOOM_TINY, "超縮小(&S)", 3, "内容は表示されませんが、全体を見渡すことができます"},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.label));
        action->setStatusTip(QString::fromUtf8(item.status));
        action->setCheckable(true);
        // The zoom is captured by value, so each action keeps its own size after the table goes
        // out of scope.
        connect(action, &QAction::triggered, this, [this, zoom = item.zoom] { overview_->SetZoom(zoom); });
        actions_[item.id] = action;
    }
    // Creates the status bar, where the actions' status tips appear.
    statusBar();
    connect(overview_, &CMyWindow::ZoomChanged, this, &MyFrame::UpdateCheckMarks);
    // Sets the first marks from the overview's starting zoom, before any ZoomChanged arrives.
    UpdateCheckMarks();
}

void MyFrame::UpdateCheckMarks() {
    // These sizes must match the menu table above; a zoom matching none of them leaves every item
    // unchecked.
    const std::pair<ZoomCommand, int> zooms[] = {
        {ID_ZOOM_LARGE, 15}, {ID_ZOOM_NORMAL, 12}, {ID_ZOOM_SMALL, 9}, {ID_ZOOM_TINY, 3}};
    for (auto [id, zoom] : zooms) {
        // at() throws for a missing id, but the constructor inserts all four before its first call
        // here.
        actions_.at(id)->setChecked(overview_->Zoom() == zoom);
    }
}
