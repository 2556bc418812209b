/*
 * Ties the window's step-run commands to a StepRunner and shows its progress. The constructor
 * docks a hidden console pane, connects the actions, speed control and chart signals to the
 * runner, and routes the runner's reports, end, output and input waits to the chart, the variables
 * window and the pane. Begin starts a run and opens the pane and the variables window; Show marks
 * the figure each report stands on, End clears that mark or leaves a fault's, and UpdateCommands
 * recomputes the enabled commands after every change.
 */
#include "app/StepController.h"

#include <QAction>

#include "app/CTamar2App.h"
#include "model/COrder.h"
#include "model/CRoutine.h"
#include "model/ChainWalk.h"
#include "ui/chart/CMainFrame.h"
#include "ui/chart/CSpeedControl.h"
#include "ui/chart/CTamar2View.h"
#include "ui/dialogs/CConsolePane.h"
#include "ui/dialogs/CVariableWindow.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

const QString kCaption = QStringLiteral("t a m a r i s k");

// The routine whose chain holds the node; null when none does.
const CRoutine* RoutineHolding(const CTamar2Doc& document, const COrder* node) {
    for (const auto& routine : document.routines) {
        bool found = false;
        // found stays true once set, so the walk runs to its end but the first routine holding the
        // node is returned.
        ForEachInFileOrder(routine->head, [&](COrder* each) { found = found || each == node; });
        if (found) {
            return routine.get();
        }
    }
    return nullptr;
}

// Only the names are kept, for the variables window to mark; duplicates collapse into one.
std::unordered_set<std::string> ChangedNames(const std::vector<interp::ChangedValue>& changes) {
    std::unordered_set<std::string> names;
    for (const interp::ChangedValue& change : changes) {
        names.insert(change.name);
    }
    return names;
}

}  // namespace

StepController::StepController(CTamar2App& app)
    : app_(app), runner_(app.Document()), console_(new CConsolePane(&app.Frame())) {
    CMainFrame& frame = app_.Frame();
    CTamar2View& view = frame.View();
    frame.addDockWidget(Qt::BottomDockWidgetArea, console_);
    // Docked at the bottom but hidden until the first run begins.
    console_->hide();

    connect(frame.Action(ID_STEP), &QAction::triggered, this, &StepController::StepCommand);
    connect(frame.Action(ID_CONTINUE), &QAction::triggered, this, &StepController::ContinueCommand);
    connect(frame.Action(ID_STOP), &QAction::triggered, this, &StepController::StopCommand);
    connect(frame.Action(ID_BREAKPOINT), &QAction::triggered, this, &StepController::ToggleBreakpointCommand);
    connect(&frame.SpeedControl(), &CSpeedControl::PaceChanged, &runner_, &StepRunner::SetPace);
    // The runner starts at the control's current pace; later changes come through PaceChanged.
    runner_.SetPace(frame.SpeedControl().Pace());

    connect(&runner_, &StepRunner::Reported, this, &StepController::Show);
    connect(&runner_, &StepRunner::Ended, this, &StepController::End);
    connect(&runner_, &StepRunner::OutputArrived, console_, &CConsolePane::AppendOutput);
    // The state text is set only when waiting begins; when it ends, the next report or End
    // replaces it.
    connect(&runner_, &StepRunner::InputWanted, this, [this](bool waiting) {
        console_->SetWaitingForInput(waiting);
        if (waiting) {
            console_->SetStateText(QStringLiteral("入力を待っています。下の欄に入力して Enter キーを押してください。"));
        }
        UpdateCommands();
    });
    connect(console_, &CConsolePane::LineEntered, this, [this, &view](const std::string& line) {
        runner_.ProvideLine(line);
        view.setFocus();  // the arrow keys move on the chart again
    });

    connect(&view, &CTamar2View::BreakpointsChanged, this, [this, &view] {
        // The whole current set is handed over on each change, not the difference.
        runner_.SetBreakpoints(view.Breakpoints().All());
    });
    // The values shown are those of the program before the edit.
    connect(&view, &CTamar2View::EditStarting, this, [this] { app_.VariableWindow().ClearValues(); });
    connect(&view, &CTamar2View::SelectionChanged, this, &StepController::UpdateCommands);
    connect(&view, &CTamar2View::CommandStatesChanged, this, &StepController::UpdateCommands);
    UpdateCommands();
}

void StepController::StepCommand() {
    // Starting executes nothing on this press; the first instruction runs on the next one.
    if (!runner_.IsActive()) {
        Begin();  // the run stands before its first instruction
        return;
    }
    runner_.Step();
    UpdateCommands();
}

void StepController::ContinueCommand() {
    // With no run under way, Continue starts one and continues at once; a failed start does
    // nothing more.
    if (!runner_.IsActive() && !Begin()) {
        return;
    }
    runner_.Continue();
    UpdateCommands();
}

void StepController::StopCommand() {
    // The run's end arrives later through the runner's Ended signal, handled by End.
    runner_.Stop();
}

void StepController::ToggleBreakpointCommand() {
    app_.Frame().View().ToggleBreakpoint();
}

bool StepController::Begin() {
    CTamar2View& view = app_.Frame().View();
    // With no routine shown there is nothing to start either.
    if (view.IsPicking() || view.Routine() == nullptr) {
        return false;  // a goto without its target is no program yet
    }
    // An empty string means the run started; otherwise it is the interpreter's refusal in CP932,
    // converted for the question.
    const std::string refusal = runner_.Start();
    if (!refusal.empty()) {
        const QString question = QStringLiteral("ステップ実行できません。") + qttext::FromCp932(refusal) +
                                 QStringLiteral("\n\n通常の実行（F5）で実行しますか？");
        // On yes the program runs the normal way; either way no step run begins.
        if (app_.dialogSeam->AskYesNo(&app_.Frame(), question, kCaption, DialogSeam::Icon::Question)) {
            app_.Run();
        }
        return false;
    }
    // Forgets the faulted figure of an earlier run; SetRunning(true) then turns editing off.
    faultNode_ = nullptr;
    view.SetRunning(true);
    console_->ClearOutput();
    // Only a newly shown pane is resized, so a size the user set is kept while the pane stays
    // open.
    if (!console_->isVisible()) {
        console_->show();
        // Enough lines for a program's output while the chart keeps most of the window.
        app_.Frame().resizeDocks({console_}, {app_.Frame().height() / 4}, Qt::Vertical);
    }
    if (!app_.VariableWindow().isVisible()) {
        app_.ShowVariables();
        app_.Frame().activateWindow();  // the keys go on stepping the chart
    }
    UpdateCommands();
    return true;
}

void StepController::Show(const StepRunner::Report& report) {
    CTamar2View& view = app_.Frame().View();
    const CRoutine* routine = report.routine;
    // On a fault the routine is looked up from the faulted figure rather than taken from the
    // report.
    if (report.status == interp::RunStatus::Faulted) {
        faultNode_ = report.node;
        faultMessage_ = qttext::FromCp932(report.faultMessage);
        routine = RoutineHolding(app_.Document(), report.node);
    }
    if (routine != nullptr && routine != view.Routine()) {
        view.ShowRoutine(routine->name);
    }
    // The mark is set only when the chart now shows that routine; a null routine leaves the old
    // mark.
    if (report.node != nullptr && view.Routine() == routine) {
        view.SetRunMark(*report.node, report.status == interp::RunStatus::Faulted ? ChartDrawing::RunMark::Fault
                                                                                   : ChartDrawing::RunMark::Current);
    }
    app_.VariableWindow().SetValues(report.variables, ChangedNames(report.changes));
    // Reports of finished, faulted or stopped runs change no text here; End sets it.
    if (report.moving) {
        console_->SetStateText(QStringLiteral("実行しています… (%1 命令)").arg(report.executed));
    } else if (report.status == interp::RunStatus::Breakpoint) {
        console_->SetStateText(QStringLiteral("ブレークポイントで止まりました (%1 命令)").arg(report.executed));
    } else if (report.status == interp::RunStatus::Paused) {
        console_->SetStateText(QStringLiteral("一時停止しています (%1 命令)。ステップ実行 F8、続行 F6、停止 Shift+F5")
                                   .arg(report.executed));
    }
    UpdateCommands();
}

void StepController::End(interp::RunStatus status) {
    CTamar2View& view = app_.Frame().View();
    view.SetRunning(false);
    console_->SetWaitingForInput(false);
    switch (status) {
    // On a fault the mark stays on the faulted figure and the message goes both to the pane and to
    // a warning box; any other end clears the mark.
    case interp::RunStatus::Faulted:
        console_->SetStateText(faultMessage_);
        app_.dialogSeam->ShowMessage(&app_.Frame(), faultMessage_, kCaption, DialogSeam::Icon::Warning);
        break;
    case interp::RunStatus::Stopped:
        view.ClearRunMark();
        console_->SetStateText(QStringLiteral("プログラムを停止しました"));
        break;
    default:
        view.ClearRunMark();
        console_->SetStateText(QStringLiteral("プログラムが終了しました"));
        break;
    }
    UpdateCommands();
}

void StepController::UpdateCommands() {
    CMainFrame& frame = app_.Frame();
    const CTamar2View& view = frame.View();
    const bool active = runner_.IsActive();
    // Starting needs no run under way, no goto being picked and a routine shown.
    const bool canStart = !active && !view.IsPicking() && view.Routine() != nullptr;
    // Settled means a run that stands between instructions and is not waiting for a line.
    const bool settled = active && !runner_.IsMoving() && !runner_.IsWaitingForInput();
    // While continuing, a step pauses the run; while it waits for input, nothing runs on.
    frame.Action(ID_STEP)->setEnabled(canStart || settled || (runner_.IsContinuing() && !runner_.IsWaitingForInput()));
    // Continue is enabled in the same cases as Step, except while continuing: e.g. during a
    // continue at full speed only Step and Stop are on.
    frame.Action(ID_CONTINUE)->setEnabled(canStart || settled);
    frame.Action(ID_STOP)->setEnabled(active);
    const COrder* selected = view.SelectedNode();
    // Enabled only when the view's selected place is 1 and BreakpointSet::CanHold accepts the
    // selected node.
    frame.Action(ID_BREAKPOINT)->setEnabled(view.SelectedPlace() == 1 && selected != nullptr &&
                                            BreakpointSet::CanHold(*selected));
}
