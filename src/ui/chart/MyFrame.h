#pragma once

#include <QMainWindow>
#include <map>

class CMyWindow;
class CRoutine;
class CTamar2View;
class QAction;

// The window around a routine's overview, with its zoom menu. Closing it clears the
// routine's window so that the next request opens a new one.
class MyFrame : public QMainWindow {
    Q_OBJECT

public:
    enum ZoomCommand : int { ID_ZOOM_LARGE = 32782, ID_ZOOM_NORMAL = 32783, ID_ZOOM_SMALL = 32784, ID_ZOOM_TINY = 32785 };

    // Opens the routine's overview, or raises the one it has. Returns its window.
    static MyFrame* OpenOverview(CTamar2View& chartView, CRoutine& routine);

    CMyWindow& Overview() const { return *overview_; }
    QAction* Action(ZoomCommand id) const { return actions_.at(id); }

private:
    MyFrame(CTamar2View& chartView, CRoutine& routine);
    void UpdateCheckMarks();

    CMyWindow* overview_;
    std::map<int, QAction*> actions_;
};
