#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "interp/Interpreter.h"

class COrder;
class CRoutine;
class CTamar2Doc;

// A program run instruction by instruction off the window's thread. The interpreter works
// on a thread of its own; the window asks for a step, a continue or a stop, and hears back
// through queued signals: where the run stands with the variables' values, what the
// program printed, and when it waits for a line. Continuing runs at a pace (instructions a
// second) or at full speed in chunks, reporting at most about 30 times a second.
//
// While a run is active the caller keeps the document unchanged.
class StepRunner : public QObject {
    Q_OBJECT

public:
    // Continuing without a pause between instructions.
    static constexpr int kFullSpeed = 0;
    // The longest a chunk of a full-speed run works before it reports.
    static constexpr int kReportIntervalMs = 33;

    // Where the run stands. The node and routine stay valid while the document is unchanged.
    struct Report {
        interp::RunStatus status = interp::RunStatus::Paused;
        // A progress report of a run that goes on, not a stop.
        bool moving = false;
        const COrder* node = nullptr;  // the figure that runs next, or the faulted one
        const CRoutine* routine = nullptr;
        std::vector<interp::VariableValue> variables;
        std::vector<interp::ChangedValue> changes;
        std::string faultMessage;  // CP932
        std::uint64_t executed = 0;
        int generation = 0;  // of the step or continue it reports on
    };

    explicit StepRunner(const CTamar2Doc& document, QObject* parent = nullptr);
    // Stops a run and waits for its thread.
    ~StepRunner() override;

    // Prepares a run of the document, at its start. Empty when it can run; otherwise why
    // not (CP932), and there is no run.
    std::string Start();
    // A run has been started and has not ended.
    bool IsActive() const { return run_ != nullptr; }
    // An instruction, or a continue, is under way.
    bool IsMoving() const { return moving_; }
    bool IsContinuing() const { return continuing_; }
    bool IsWaitingForInput() const { return waiting_; }

    // One instruction. While continuing: the run pauses before its next instruction.
    void Step();
    // Runs at the pace until a breakpoint, the end, a fault or a stop.
    void Continue();
    // Ends the run, also one waiting for input or in a loop without end.
    void Stop();
    void SetBreakpoints(std::unordered_set<const COrder*> nodes);
    // Instructions a second while continuing, or kFullSpeed.
    void SetPace(int instructionsPerSecond);
    int Pace() const { return pace_; }
    // The line the waiting program reads (CP932).
    void ProvideLine(const std::string& line);

signals:
    // At every stop, and while continuing at most about 30 times a second.
    void Reported(const StepRunner::Report& report);
    void OutputArrived(const QString& text);
    void InputWanted(bool waiting);
    // The run is over: finished, faulted or stopped. The last report came before.
    void Ended(interp::RunStatus status);

private:
    class ConsoleIo;
    struct Run;

    using Work = void (StepRunner::*)(const std::shared_ptr<Run>&, int generation);

    // On the interpreter's thread.
    void Post(const std::shared_ptr<Run>& run, int generation, Work work);
    void StepOn(const std::shared_ptr<Run>& run, int generation);
    void ContinueOn(const std::shared_ptr<Run>& run, int generation);
    void ReportOn(const std::shared_ptr<Run>& run, int generation);
    void StopOn(const std::shared_ptr<Run>& run, int generation);
    void Settle(const std::shared_ptr<Run>& run, int generation, interp::RunStatus status);
    void Publish(const std::shared_ptr<Run>& run, int generation, interp::RunStatus status, bool moving);
    // Whether the figure the run stands on has a breakpoint.
    static bool AtBreakpoint(const Run& run);
    static Report MakeReport(const Run& run, interp::RunStatus status, bool moving);

    // On the window's thread.
    void Receive(const Report& report);
    void Finish(interp::RunStatus status);
    // Hands on what the program printed; a character cut in two waits for its second byte.
    void TakeOutput(Run& run);
    void FlushOutput();

    const CTamar2Doc& document_;
    QThread thread_;
    QObject* worker_;  // lives on thread_: the context of the work posted there
    std::shared_ptr<Run> run_;
    std::unordered_set<const COrder*> breakpoints_;
    int pace_ = kFullSpeed;
    bool moving_ = false;
    bool continuing_ = false;
    bool waiting_ = false;
    QElapsedTimer sinceOutput_;  // since output was last handed on
    std::string pendingBytes_;  // the start of a character whose second byte has not come yet
};

Q_DECLARE_METATYPE(StepRunner::Report)
