#pragma once

#include <QWidget>

#include <span>

class QAction;
class QActionGroup;
class QLabel;
class QSlider;

// "速さ": the pace at which a continued run goes, from one instruction a second up to full
// speed, on a slider whose label names the pace chosen. Alt+D reaches the slider from the
// keyboard; the arrow keys then move it. The same choice is offered as a group of
// checkable actions for a menu, which the keyboard reaches however narrow the window.
class CSpeedControl : public QWidget {
    Q_OBJECT

public:
    // Full speed: no pause between instructions.
    static constexpr int kFullSpeed = 0;

    explicit CSpeedControl(QWidget* parent = nullptr);

    // Instructions a second, or kFullSpeed.
    int Pace() const;
    // Moves the slider to the pace given (the nearest one it offers).
    void SetPace(int pace);
    // The paces the slider offers, slowest first; full speed last.
    static std::span<const int> Paces();
    static QString PaceText(int pace);

    QSlider& Slider() const { return *slider_; }
    // One action per pace, slowest first, the current one checked.
    QList<QAction*> PaceActions() const;

signals:
    void PaceChanged(int pace);

private:
    QSlider* slider_;
    QLabel* value_;
    QActionGroup* paceActions_;
};
