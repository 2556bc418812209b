#include "app/StepRunner.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "model/Cp932.h"

namespace {

// Output kept while the window has not taken it yet: a program printing without end at
// full speed loses its oldest lines here, as the pane would lose them anyway.
constexpr std::size_t kOutputLimit = 256 * 1024;
constexpr std::uint64_t kFirstChunk = 1000;
constexpr std::uint64_t kLargestChunk = std::uint64_t{1} << 24;

}  // namespace

// The program's terminal: output gathered for the window, input lines handed over by it.
// Write and ReadLine run on the interpreter's thread, the rest on the window's.
class StepRunner::ConsoleIo : public interp::ProgramIo {
public:
    std::function<void()> outputPending;     // called when output arrives into an empty buffer
    std::function<void(bool)> waitingChanged;

    void Write(std::string_view text) override {
        std::lock_guard lock(mutex_);
        const bool wasEmpty = output_.empty();
        output_.append(text);
        if (output_.size() > kOutputLimit) {
            // Whole lines are dropped: a line feed never is the second byte of a character.
            const std::size_t cut = output_.find('\n', output_.size() - kOutputLimit / 2);
            output_.erase(0, cut == std::string::npos ? output_.size() - kOutputLimit / 2 : cut + 1);
        }
        if (wasEmpty) {
            outputPending();
        }
    }

    std::optional<std::string> ReadLine() override {
        std::unique_lock lock(mutex_);
        if (lines_.empty() && !stopped_) {
            waitingChanged(true);
            ready_.wait(lock, [this] { return !lines_.empty() || stopped_; });
            waitingChanged(false);
        }
        if (stopped_) {
            return std::nullopt;
        }
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        return line;
    }

    void Provide(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        ready_.notify_all();
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        ready_.notify_all();
    }

    std::string TakeOutput() {
        std::lock_guard lock(mutex_);
        return std::exchange(output_, {});
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::string output_;
    std::deque<std::string> lines_;
    bool stopped_ = false;
};

struct StepRunner::Run {
    Run(const CTamar2Doc& document) : interpreter(document, io) {}

    ConsoleIo io;
    interp::Interpreter interpreter;
    std::atomic<bool> ended{false};
    std::atomic<bool> continuing{false};
    std::atomic<int> pace{kFullSpeed};
    // Every step or continue asked for gets a number; work posted for an older one is dropped.
    std::atomic<int> generation{0};

    // Only on the interpreter's thread.
    std::unordered_set<const COrder*> breakpoints;
    std::uint64_t chunk = kFirstChunk;
    QElapsedTimer sinceReport;
};

StepRunner::StepRunner(const CTamar2Doc& document, QObject* parent)
    : QObject(parent), document_(document), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("step runner"));
    worker_->moveToThread(&thread_);
    thread_.start();
}

StepRunner::~StepRunner() {
    Stop();
    thread_.quit();
    thread_.wait();
    delete worker_;
}

std::string StepRunner::Start() {
    if (run_ != nullptr) {
        return {};
    }
    auto run = std::make_shared<Run>(document_);
    if (!run->interpreter.Refusal().empty()) {
        return run->interpreter.Refusal();
    }
    std::weak_ptr<Run> weak = run;
    run->io.outputPending = [this, weak] {
        QMetaObject::invokeMethod(this, [this, weak] {
            // At most about 30 times a second: meanwhile the output gathers in the buffer,
            // and no other call comes while it is not empty.
            const qint64 wait = sinceOutput_.isValid() ? kReportIntervalMs - sinceOutput_.elapsed() : 0;
            QTimer::singleShot(std::max<qint64>(wait, 0), this, [this, weak] {
                if (auto alive = weak.lock()) {
                    TakeOutput(*alive);
                }
            });
        }, Qt::QueuedConnection);
    };
    // Called on the program's thread, where the run stands at the input figure: the window
    // shows that figure while it waits, also in the middle of a continue at full speed.
    run->io.waitingChanged = [this, waitingRun = run.get()](bool waiting) {
        std::optional<Report> where;
        if (waiting) {
            where = MakeReport(*waitingRun, interp::RunStatus::Paused, true);
        }
        QMetaObject::invokeMethod(this, [this, waiting, where = std::move(where)] {
            FlushOutput();  // the prompt before the wait
            if (where && run_ != nullptr) {
                emit Reported(*where);
            }
            waiting_ = waiting && run_ != nullptr;
            emit InputWanted(waiting_);
        }, Qt::QueuedConnection);
    };
    run->interpreter.SetBreakpoints(breakpoints_);
    run->breakpoints = breakpoints_;
    run->pace = pace_;
    pendingBytes_.clear();
    run_ = run;
    // Where the run stands before its first instruction; the thread has not seen it yet.
    Receive(MakeReport(*run, interp::RunStatus::Paused, false));
    return {};
}

void StepRunner::Step() {
    if (run_ == nullptr) {
        return;
    }
    if (continuing_) {
        // Pauses the continuing run; the report of where it stopped comes from the thread.
        run_->continuing = false;
        continuing_ = false;
        Post(run_, ++run_->generation, &StepRunner::ReportOn);
        return;
    }
    if (moving_) {
        return;  // one instruction at a time; the one under way is not dropped
    }
    moving_ = true;
    Post(run_, ++run_->generation, &StepRunner::StepOn);
}

void StepRunner::Continue() {
    if (run_ == nullptr || continuing_ || moving_) {
        return;
    }
    const int generation = ++run_->generation;
    run_->continuing = true;
    continuing_ = true;
    moving_ = true;
    Post(run_, generation, &StepRunner::ContinueOn);
}

void StepRunner::Stop() {
    if (run_ == nullptr) {
        return;
    }
    const int generation = ++run_->generation;
    run_->continuing = false;
    run_->interpreter.RequestStop();
    run_->io.Stop();
    Post(run_, generation, &StepRunner::StopOn);
}

void StepRunner::SetBreakpoints(std::unordered_set<const COrder*> nodes) {
    breakpoints_ = std::move(nodes);
    if (run_ != nullptr) {
        QMetaObject::invokeMethod(worker_, [run = run_, nodes = breakpoints_]() mutable {
            run->breakpoints = nodes;
            run->interpreter.SetBreakpoints(std::move(nodes));
        }, Qt::QueuedConnection);
    }
}

void StepRunner::SetPace(int instructionsPerSecond) {
    pace_ = std::max(instructionsPerSecond, kFullSpeed);
    if (run_ != nullptr) {
        run_->pace = pace_;
    }
}

void StepRunner::ProvideLine(const std::string& line) {
    if (run_ != nullptr) {
        run_->io.Provide(line);
    }
}

// ---- on the interpreter's thread ----------------------------------------------------------

void StepRunner::Post(const std::shared_ptr<Run>& run, int generation, Work work) {
    QMetaObject::invokeMethod(worker_, [this, run, generation, work] {
        if (!run->ended && run->generation == generation) {
            (this->*work)(run, generation);
        }
    }, Qt::QueuedConnection);
}

void StepRunner::StepOn(const std::shared_ptr<Run>& run, int generation) {
    Settle(run, generation, run->interpreter.Step());
}

void StepRunner::ReportOn(const std::shared_ptr<Run>& run, int generation) {
    Publish(run, generation, interp::RunStatus::Paused, false);
}

void StepRunner::StopOn(const std::shared_ptr<Run>& run, int generation) {
    Settle(run, generation, interp::RunStatus::Stopped);
}

void StepRunner::ContinueOn(const std::shared_ptr<Run>& run, int generation) {
    const int pace = run->pace;
    interp::RunStatus status;
    if (pace == kFullSpeed) {
        QElapsedTimer chunkTime;
        chunkTime.start();
        status = run->interpreter.Continue(run->chunk);
        // Chunks as long as the interval between reports, so a stop is heard as soon.
        const qint64 elapsed = chunkTime.elapsed();
        if (elapsed < kReportIntervalMs / 2) {
            run->chunk = std::min(run->chunk * 2, kLargestChunk);
        } else if (elapsed > kReportIntervalMs) {
            run->chunk = std::max<std::uint64_t>(run->chunk / 2, 1);
        }
    } else {
        status = run->interpreter.Step();
    }
    if (status == interp::RunStatus::Paused && AtBreakpoint(*run)) {
        status = interp::RunStatus::Breakpoint;  // a chunk that ended just before one
    }
    if (status != interp::RunStatus::Paused || !run->continuing) {
        run->continuing = false;
        Settle(run, generation, status);
        return;
    }
    if (pace == kFullSpeed) {
        if (!run->sinceReport.isValid() || run->sinceReport.elapsed() >= kReportIntervalMs) {
            Publish(run, generation, status, true);
        }
        Post(run, generation, &StepRunner::ContinueOn);  // after whatever the window asked meanwhile
        return;
    }
    Publish(run, generation, status, true);
    QTimer::singleShot(1000 / pace, worker_, [this, run, generation] {
        if (!run->ended && run->generation == generation) {
            ContinueOn(run, generation);
        }
    });
}

void StepRunner::Settle(const std::shared_ptr<Run>& run, int generation, interp::RunStatus status) {
    const bool ends = status == interp::RunStatus::Finished || status == interp::RunStatus::Faulted ||
                      status == interp::RunStatus::Stopped;
    if (!ends) {
        Publish(run, generation, status, false);
        return;
    }
    if (run->ended.exchange(true)) {
        return;
    }
    Publish(run, generation, status, false);
    QMetaObject::invokeMethod(this, [this, status] { Finish(status); }, Qt::QueuedConnection);
}

bool StepRunner::AtBreakpoint(const Run& run) {
    const COrder* next = run.interpreter.CurrentNode();
    return next != nullptr && run.breakpoints.contains(next);
}

StepRunner::Report StepRunner::MakeReport(const Run& run, interp::RunStatus status, bool moving) {
    const interp::Interpreter& interpreter = run.interpreter;
    Report report;
    report.status = status;
    report.moving = moving;
    report.node = status == interp::RunStatus::Faulted ? interpreter.FaultNode() : interpreter.CurrentNode();
    report.routine = interpreter.CurrentRoutine();
    report.variables = interpreter.Variables();
    report.changes = interpreter.LastChanges();
    if (status == interp::RunStatus::Faulted) {
        report.faultMessage = interpreter.FaultMessage();
    }
    report.executed = interpreter.ExecutedInstructions();
    return report;
}

void StepRunner::Publish(const std::shared_ptr<Run>& run, int generation, interp::RunStatus status, bool moving) {
    run->sinceReport.start();
    Report report = MakeReport(*run, status, moving);
    report.generation = generation;
    QMetaObject::invokeMethod(this, [this, report = std::move(report)] { Receive(report); }, Qt::QueuedConnection);
}

// ---- on the window's thread ---------------------------------------------------------------

void StepRunner::Receive(const Report& report) {
    if (!report.moving) {
        FlushOutput();  // what the run printed up to its stop shows with it
    }
    // A stop of an older step or continue says nothing about the one under way now.
    if (!report.moving && run_ != nullptr && report.generation == run_->generation) {
        moving_ = false;
        continuing_ = false;
    }
    emit Reported(report);
}

void StepRunner::Finish(interp::RunStatus status) {
    FlushOutput();
    run_.reset();
    moving_ = false;
    continuing_ = false;
    if (waiting_) {
        waiting_ = false;
        emit InputWanted(false);
    }
    emit Ended(status);
}

void StepRunner::FlushOutput() {
    if (run_ != nullptr) {
        TakeOutput(*run_);
    }
}

void StepRunner::TakeOutput(Run& run) {
    sinceOutput_.start();
    std::string bytes = pendingBytes_ + run.io.TakeOutput();
    pendingBytes_.clear();
    // A character whose second byte is still to come waits for it.
    std::size_t whole = 0;
    while (whole < bytes.size()) {
        const bool lastByte = whole + 1 == bytes.size();
        if (lastByte && cp932::IsLeadByte(static_cast<unsigned char>(bytes[whole]))) {
            pendingBytes_ = bytes.substr(whole);
            bytes.resize(whole);
            break;
        }
        whole += cp932::CharLength(bytes, whole);
    }
    if (!bytes.empty()) {
        emit OutputArrived(QString::fromStdString(cp932::ToUtf8(bytes)));
    }
}
