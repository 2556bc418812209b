#pragma once

#include <QObject>
#include <QString>

#include "app/StepRunner.h"

class CConsolePane;
class CTamar2App;

// Stepping through the program in the window: "ステップ実行", "続行", "停止" and the
// breakpoints of the chart, the pace of "速さ", the console pane where the program prints
// and reads, the highlight of the figure the run stands on and the values in the
// variables window. Editing is off from the start of a run to its end. A program the
// interpreter refuses (direct code) is offered the normal run instead.
class StepController : public QObject {
    Q_OBJECT

public:
    explicit StepController(CTamar2App& app);

    // The commands; each does nothing where it cannot apply.
    void StepCommand();
    void ContinueCommand();
    void StopCommand();
    void ToggleBreakpointCommand();

    StepRunner& Runner() { return runner_; }
    CConsolePane& Console() const { return *console_; }

private:
    // Starts a run; false when the program cannot be interpreted (after the offer of the
    // normal run) or another command is under way.
    bool Begin();
    void Show(const StepRunner::Report& report);
    void End(interp::RunStatus status);
    void UpdateCommands();

    CTamar2App& app_;
    StepRunner runner_;
    CConsolePane* console_;  // owned by the main window
    // The last report of a fault: its figure and message, until the run's end is told.
    const COrder* faultNode_ = nullptr;
    QString faultMessage_;
};
