/*
 * Runs a flow chart program as its C translation would run, figure by figure, on a program thread
 * of its own with a large stack. Continue and the program thread hand the run back and forth under
 * one mutex with two condition variables, so only one of them works at a time. The program's
 * routine calls nest Execute calls natively, with one Frame per running call holding its scalar
 * cells and arrays. Expressions are evaluated recursively over their node trees with C's int, long
 * and double rules, and a fault, a stop or abandonment unwinds as an exception. Interpreter's
 * public methods only forward to Run.
 */
#include "interp/Interpreter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <locale.h>
#include <mutex>
#include <utility>

#include "flow/FlowProgram.h"
#include "interp/ProgramThread.h"
#include "model/COrder.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/CVariable.h"
#include "model/Cp932.h"

namespace interp {

namespace {

using expr::ExprNode;
using expr::ExprOp;
using expr::ExpressionTree;
using expr::ValueType;
using flow::Instruction;

// The C program's line buffer: fgets(this_buf,256,stdin) takes at most 255 bytes of a line.
constexpr std::size_t kLineBuffer = 255;
// Calls nested deeper than this stop the run instead of the C program's stack.
constexpr std::size_t kDeepestCall = 10000;
// The program thread's stack: every call of the program nests several native frames on it
// (larger ones under sanitizers); reserved, not committed, until a deep recursion uses it.
constexpr std::size_t kProgramStackBytes = std::size_t{512} << 20;
// The elements of arrays all running calls may hold together (128 MB): a routine with a large
// array that calls itself ends the run long before the memory does, as the C program's stack
// ends it.
constexpr std::size_t kMostArrayElements = std::size_t{1} << 24;
// LastChanges reports at most this many stores of one figure; later stores in the same figure are
// not recorded.
constexpr std::size_t kRecordedChanges = 8;

// One scalar value: int and long values live in i, real values in d; which member holds the value
// follows from the variable's or node's type.
union Cell {
    std::int64_t i;
    double d;
};

// One array in a frame: the element cells and their number. For an argument array, data points
// into the caller's storage.
struct ArrayRef {
    Cell* data = nullptr;
    std::int32_t count = 0;
};

// One running call. Slots follow the routine's variables, with its arguments first, which
// PushFrame and Call rely on.
struct Frame {
    const flow::FlowRoutine* routine = nullptr;
    std::size_t routineIndex = 0;
    // Saved only when the routine stops running: before a pause, on a fault, and where the frame
    // was left for a nested call is Execute's local pc.
    std::int32_t pc = 0;
    std::vector<Cell> cells;       // by slot; arrays' slots unused
    std::vector<ArrayRef> arrays;  // by slot; an argument array is the caller's
    // Allocated once at PushFrame, so the arrays' pointers into it stay valid when frames_ grows
    // and moves its Frames, since moving a vector keeps its buffer.
    std::vector<Cell> storage;     // the routine's own arrays
};

// A fault stops the run: the message without its figure, and the figure once known.
struct Fault {
    // Filled in at the throw without the figure; the innermost Execute adds node and routine, and
    // RunProgram appends the figure's text.
    std::string message;
    const COrder* node = nullptr;
    const CRoutine* routine = nullptr;
};
// Thrown on the program thread when RequestStop's flag is seen, and caught by RunProgram as the
// Stopped status.
struct StopRequested {};
// The interpreter is destroyed while its program is paused: the program thread unwinds and ends.
struct Abandoned {};

// A short text of at most 63 bytes; snprintf cuts anything longer.
template <class... Values>
std::string Formatted(const char* format, Values... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Int and Long both print as 64-bit integers from i; only Real reads d, with ten significant
// digits.
std::string ValueText(ValueType type, Cell cell) {
    switch (type) {
    case ValueType::Real:
        return Formatted("%.10g", cell.d);
    default:
        return Formatted("%" PRId64, cell.i);
    }
}

// printf's own formatting of one value, appended.
template <class Value>
void AppendPrinted(std::string& out, const char* format, Value value) {
    // Most values fit the stack buffer, so only long results take the second formatting below.
    char text[256];
    const int length = std::snprintf(text, sizeof text, format, value);
    // A format error appends nothing.
    if (length < 0) {
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof text) {
        out.append(text, static_cast<std::size_t>(length));
        return;
    }
    // Example: a 300-byte result makes room for 301 bytes, since snprintf writes its terminating
    // null, then trims the string back to the 300.
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, value);
    out.resize(start + static_cast<std::size_t>(length));
}

// Numbers print and read as the C program's do, in the "C" locale, whatever locale the
// calling program chose.
class CLocaleScope {
public:
    // uselocale acts on the calling thread only, so it is made on the program thread, where the
    // printing and reading happen.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        // Made once and kept for the process's life; every scope shares it.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return locale;
    }
    locale_t previous_;
};

// Every integer overflow ends the run through here, with the operation's text appended to the
// message.
[[noreturn]] void Overflow(std::string operation) {
    throw Fault{cp932::Literal("整数の範囲を超えました: ") + operation};
}

[[noreturn]] void DivisionByZero() {
    throw Fault{cp932::Literal("整数の 0 による割り算です")};
}

std::string OperationText(std::int64_t a, const char* op, std::int64_t b) {
    return Formatted("%" PRId64 " %s %" PRId64, a, op, b);
}

}  // namespace

class Interpreter::Run {
public:
    // A program that cannot be run is refused here: the status stays Faulted, so every Continue
    // returns Faulted at once and the program thread never starts.
    Run(const CTamar2Doc& document, ProgramIo& io) : program_(document), io_(io) {
        if (const auto& problem = program_.Problem()) {
            refusal_ = RefusalText(*problem);
            faultNode_ = problem->node;
            status_ = RunStatus::Faulted;
            faultMessage_ = refusal_;
            return;
        }
        if (program_.Main() == nullptr) {
            refusal_ = cp932::Literal("main ルーチンがありません。");
            faultMessage_ = refusal_;
            status_ = RunStatus::Faulted;
            return;
        }
        // One flag per instruction of each routine, so Execute checks a breakpoint with one index.
        breakpoints_.resize(program_.Routines().size());
        for (std::size_t i = 0; i < breakpoints_.size(); ++i) {
            breakpoints_[i].assign(program_.Routines()[i].code.size(), 0);
        }
        if (program_.UsesRandom()) {
            // Seeded only when the program uses the random function, so other programs leave
            // rand's state alone.
            std::srand(static_cast<unsigned>(std::time(nullptr)));  // as the C program seeds them
        }
        // main's frame exists before the first Continue, so Variables and CurrentNode show main at
        // its start.
        PushFrame(*program_.Main());
        status_ = RunStatus::Paused;
    }

    const std::string& Refusal() const { return refusal_; }

    // Wakes a program thread waiting in Pause; it throws Abandoned, unwinds its nested Executes
    // and ends, so the join can return.
    ~Run() {
        {
            const std::lock_guard lock(handOver_);
            abandoned_ = true;
        }
        resumed_.notify_one();
        thread_.Join();
    }

    // Hands the run to the program thread (started at the first call) and waits until it
    // pauses or ends.
    RunStatus Continue(std::uint64_t maxInstructions, bool breakpoints) {
        // Example: with 10 figures executed, Continue(5) sets end_ to 15, and the run pauses
        // before the sixteenth figure; the sum saturates instead of wrapping.
        std::unique_lock lock(handOver_);
        // A finished, stopped or faulted run is not restarted; its status is returned again.
        if (status_ != RunStatus::Paused && status_ != RunStatus::Breakpoint) {
            return status_;
        }
        end_ = maxInstructions > UINT64_MAX - executed_ ? UINT64_MAX : executed_ + maxInstructions;
        breakpointsOn_ = breakpoints;
        // Setting running_ after the notify is enough: the woken thread tests running_ only after
        // it gets the lock, which this thread gives up only in the wait below.
        if (thread_.Started()) {
            resumedAt_ = executed_;  // the figure the run stands on runs without holding it again
            resumed_.notify_one();   // heard once this thread waits below, letting go of the lock
        } else {
            thread_.Start([this] { RunProgram(); }, kProgramStackBytes);
        }
        running_ = true;
        paused_.wait(lock, [this] { return !running_; });
        // An exception other than the run's own, caught on the program thread, reaches the caller
        // of Continue on its own thread.
        if (error_) {
            std::rethrow_exception(std::exchange(error_, nullptr));
        }
        return status_;
    }

    // Replaces every earlier breakpoint. FigureOf gives -1 for a node that has no instruction in
    // that routine, so a node is flagged only in the routines whose code holds it.
    void SetBreakpoints(const std::unordered_set<const COrder*>& nodes) {
        for (std::size_t i = 0; i < breakpoints_.size(); ++i) {
            std::vector<std::uint8_t>& flags = breakpoints_[i];
            std::fill(flags.begin(), flags.end(), 0);
            for (const COrder* node : nodes) {
                const std::int32_t at = program_.Routines()[i].FigureOf(node);
                if (at >= 0) {
                    flags[static_cast<std::size_t>(at)] = 1;
                }
            }
        }
    }

    // Relaxed is enough: the flag is only polled, before every figure in Execute and Hold and when
    // input ends in ReadLine, and no other data is read through it.
    void RequestStop() { stop_.store(true, std::memory_order_relaxed); }

    // While the program thread runs, the only figure known is an input figure waiting for its
    // line; otherwise it is the figure the top frame stands before.
    const COrder* CurrentNode() const {
        const std::lock_guard lock(handOver_);
        if (running_) {
            return reading_ != nullptr ? reading_->node : nullptr;
        }
        // After a fault the figure the frame stands on is still given, which is main's saved pc
        // once UnwindCalls has left only main.
        if (frames_.empty() || status_ == RunStatus::Finished || status_ == RunStatus::Stopped) {
            return nullptr;
        }
        const Frame& frame = frames_.back();
        return frame.routine->code[static_cast<std::size_t>(frame.pc)].node;
    }

    const CRoutine* CurrentRoutine() const {
        if (CurrentNode() == nullptr) {
            return nullptr;
        }
        const std::lock_guard lock(handOver_);
        // After Finished or Stopped, CurrentNode gave null and this returned before here.
        return running_ ? readingRoutine_ : frames_.back().routine->routine;
    }

    // The top frame's variables as text, one entry per element for arrays; an argument array shows
    // the caller's elements.
    std::vector<VariableValue> Variables() const {
        std::vector<VariableValue> values;
        if (frames_.empty()) {
            return values;
        }
        const Frame& frame = frames_.back();
        for (std::size_t slot = 0; slot < frame.routine->variables.size(); ++slot) {
            const CVariable& variable = *frame.routine->variables[slot];
            VariableValue value{variable.name, variable.type, {}};
            const ValueType type = TypeOf(variable);
            if (variable.IsArray()) {
                const ArrayRef& array = frame.arrays[slot];
                for (std::int32_t i = 0; i < array.count; ++i) {
                    value.values.push_back(ValueText(type, array.data[i]));
                }
            } else {
                value.values.push_back(ValueText(type, frame.cells[slot]));
            }
            values.push_back(std::move(value));
        }
        return values;
    }

    const std::vector<ChangedValue>& LastChanges() const {
        // Rebuilt on each call from the fixed record; changeCount_ counts every store of the
        // figure, hence the bound.
        changedValues_.clear();
        for (std::size_t i = 0; i < changeCount_ && i < kRecordedChanges; ++i) {
            const Change& change = changes_[i];
            std::string name = change.variable->name;
            if (change.index >= 0) {
                // Example: element 3 of an array named a is shown as a[3]; scalars keep their bare
                // name, marked by index -1.
                name += "[" + std::to_string(change.index) + "]";
            }
            changedValues_.push_back({std::move(name), ValueText(change.type, change.value)});
        }
        return changedValues_;
    }

    const std::string& FaultMessage() const { return faultMessage_; }
    const COrder* FaultNode() const { return faultNode_; }
    std::uint64_t ExecutedInstructions() const { return executed_; }

private:
    struct Change {
        const CVariable* variable;
        std::int32_t index;
        ValueType type;
        Cell value;
    };

    // Any element type other than TYPE_REAL or TYPE_LONG is treated as Int.
    static ValueType TypeOf(const CVariable& variable) {
        const int type = variable.ElementType();
        return type == TYPE_REAL ? ValueType::Real : type == TYPE_LONG ? ValueType::Long : ValueType::Int;
    }

    // Empty when the figure is unknown, such as for a fault raised before any figure ran.
    static std::string FigureSuffix(const CRoutine* routine, const COrder* node) {
        if (routine == nullptr || node == nullptr) {
            return {};
        }
        return cp932::Literal("（図形: ") + flow::FlowProgram::FigureText(*routine, *node) + cp932::Literal("）");
    }

    static std::string RefusalText(const flow::FlowProblem& problem) {
        const std::string figure = FigureSuffix(problem.routine, problem.node);
        // Two kinds of refusal: any problem other than DirectCode gets the second message.
        if (problem.kind == flow::FlowProblem::DirectCode) {
            return cp932::Literal("このプログラムには直接コードがあります") + figure + cp932::Literal("。");
        }
        return cp932::Literal("この図形の式は C の計算として読めません") + figure + cp932::Literal("。");
    }

    // ---- Frames ----

    void PushFrame(const flow::FlowRoutine& routine) {
        // Argument slots get no storage of their own: their values and arrays are copied in by
        // Call after the push.
        const std::size_t arguments = routine.routine->arguments.size();
        const std::size_t slots = routine.variables.size();
        std::size_t elements = 0;  // of the routine's own arrays; an argument array is the caller's
        for (std::size_t slot = arguments; slot < slots; ++slot) {
            const CVariable& variable = *routine.variables[slot];
            elements += variable.IsArray() ? static_cast<std::size_t>(std::max(variable.GetCount(), 0)) : 0;
        }
        // Only calls are limited; both limits raise a fault inside the caller's Execute, which
        // names the calling figure.
        const bool call = !frames_.empty();  // main's own frame is always made
        // Subtracting instead of adding keeps the test from overflowing. Example: a routine with a
        // 10000-element array calling itself fails once 1677 frames hold 16770000 elements, since
        // 10000 more would pass 16777216.
        if (call && (frames_.size() >= kDeepestCall || elements > kMostArrayElements - arrayElements_)) {
            throw Fault{cp932::Literal("呼び出しが深すぎます")};
        }
        // emplace_back may move every Frame; cells and storage keep their buffers, but references
        // to Frames do not survive, so Execute indexes frames_.
        Frame& frame = frames_.emplace_back();
        frame.routine = &routine;
        frame.routineIndex = static_cast<std::size_t>(&routine - program_.Routines().data());
        frame.cells.assign(slots, Cell{0});
        frame.arrays.assign(slots, ArrayRef{});
        frame.storage.assign(elements, Cell{0});
        arrayElements_ += elements;
        Cell* next = frame.storage.data();
        for (std::size_t slot = arguments; slot < slots; ++slot) {
            const CVariable& variable = *routine.variables[slot];
            if (variable.IsArray()) {
                frame.arrays[slot] = {next, std::max(variable.GetCount(), 0)};
                next += frame.arrays[slot].count;
            }
        }
        // cells_ and arrays_ now point into the new frame, so arguments must be evaluated before
        // the push.
        Enter(frame);
    }

    // The caller must Enter the frame below afterwards; cells_ and arrays_ still point into the
    // popped frame.
    void PopFrame() {
        arrayElements_ -= frames_.back().storage.size();
        frames_.pop_back();
    }

    void Enter(Frame& frame) {
        cells_ = frame.cells.data();
        arrays_ = frame.arrays.data();
    }

    // Keeps main's frame, so the variables stay visible after a fault or a stop; Continue does not
    // run the program again.
    void UnwindCalls() {
        while (frames_.size() > 1) {
            PopFrame();
        }
        if (!frames_.empty()) {
            Enter(frames_.back());
        }
    }

    // ---- The program thread ----

    // The program from its start to its end, pausing between figures as Continue asks.
    void RunProgram() {
        // Held for the thread's whole run so printf and scanf use the C locale's decimal point.
        const CLocaleScope locale;
        RunStatus ended = RunStatus::Finished;
        try {
            Execute(0);
        } catch (const Fault& fault) {
            ended = RunStatus::Faulted;
            faultNode_ = fault.node;
            faultMessage_ = fault.message + FigureSuffix(fault.routine, fault.node);
            UnwindCalls();
        } catch (const StopRequested&) {
            ended = RunStatus::Stopped;
            UnwindCalls();
        } catch (const Abandoned&) {
            // No Pause: the destructor waits only for the thread to end, not for a status.
            return;
        } catch (...) {
            ended = RunStatus::Stopped;
            error_ = std::current_exception();  // thrown again by Continue on its caller's thread
        }
        // The only Pause that does not wait; it wakes Continue with the final status.
        Pause(ended);
    }

    // Before a figure that may not run now: the limit of this Continue is reached, it has a
    // breakpoint, or a stop was asked for. Returns when the figure is to run.
    void Hold(bool breakpoint) {
        // A loop because Pause may return for another Continue whose limit is already reached, or
        // with a stop requested while paused.
        for (;;) {
            if (stop_.load(std::memory_order_relaxed)) {
                throw StopRequested{};
            }
            if (executed_ >= end_) {
                Pause(RunStatus::Paused);
            } else if (breakpoint && breakpointsOn_ && executed_ != resumedAt_) {
                Pause(RunStatus::Breakpoint);
            } else {
                return;
            }
        }
    }

    // Tells the waiting Continue how the run stands and waits for the next one; at the end
    // only tells it.
    void Pause(RunStatus status) {
        // Status and running_ change under the lock, so Continue's wait sees both together.
        std::unique_lock lock(handOver_);
        status_ = status;
        running_ = false;
        paused_.notify_one();
        if (status != RunStatus::Paused && status != RunStatus::Breakpoint) {
            return;
        }
        // abandoned_ wins over a resume, so the destructor ends the thread even when it set both.
        resumed_.wait(lock, [this] { return running_ || abandoned_; });
        if (abandoned_) {
            throw Abandoned{};
        }
    }

    // ---- Instructions ----

    // Runs the routine of the frame from where it stands to its end; the calls it makes run
    // in nested Executes, so a pause may come between any two figures at any depth.
    void Execute(std::size_t frameIndex) {
        // References into frames_ would dangle once a nested call grows it; the routine's code and
        // the breakpoint flags do not move.
        const flow::FlowRoutine& routine = *frames_[frameIndex].routine;
        const Instruction* const code = routine.code.data();
        const std::uint8_t* const breaks = breakpoints_[frames_[frameIndex].routineIndex].data();
        std::int32_t pc = frames_[frameIndex].pc;
        try {
            for (;;) {
                const Instruction& instruction = code[pc];
                // Only instructions that stand for a figure count, pause or reset the change
                // record; jumps the generator adds do not.
                if (instruction.figure) {
                    // One combined test keeps the common path cheap; Hold makes the exact
                    // decision.
                    if (executed_ >= end_ || breaks[pc] != 0 || stop_.load(std::memory_order_relaxed)) [[unlikely]] {
                        // Saved before any pause so CurrentNode and Variables see where the
                        // routine stands.
                        frames_[frameIndex].pc = pc;
                        Hold(breaks[pc] != 0);
                    }
                    ++executed_;
                    changeCount_ = 0;
                }
                switch (instruction.op) {
                case flow::Op::Evaluate:
                    Evaluate(instruction.expression);
                    ++pc;
                    break;
                case flow::Op::Display:
                    Display(instruction);
                    ++pc;
                    break;
                case flow::Op::Input:
                    Input(instruction, routine);
                    ++pc;
                    break;
                case flow::Op::JumpUnless:
                    // A loop's condition: on true its counter expression, if the instruction has
                    // one, runs before the body's next instruction.
                    if (Truth(instruction.expression, instruction.expression.root)) {
                        if (instruction.counter.root >= 0) {
                            Evaluate(instruction.counter);
                        }
                        ++pc;
                    } else {
                        pc = instruction.to;
                    }
                    break;
                case flow::Op::Jump:
                    pc = instruction.to;
                    break;
                case flow::Op::Return:
                    return;
                }
            }
        } catch (Fault& fault) {
            if (fault.node == nullptr) {
                fault.node = code[pc].node;
                fault.routine = routine.routine;
            }
            // Saved in every Execute, so every frame holds its pc, and after UnwindCalls main's
            // frame names its calling figure.
            frames_[frameIndex].pc = pc;
            throw;
        }
    }

    // Builds the whole line first and writes it with one Write; output_ is reused to keep its
    // capacity.
    void Display(const Instruction& instruction) {
        output_.clear();
        for (const flow::DisplayPiece& piece : instruction.pieces) {
            const ExpressionTree& value = piece.value;
            if (value.root < 0) {
                output_ += piece.format;
                continue;
            }
            const char* format = piece.format.c_str();
            // A real printed with an integer format: converted to int first, with the range check
            // of any conversion.
            if (piece.realAsInt) {
                AppendPrinted(output_, format, static_cast<int>(RealToInteger(Real(value, value.root), ValueType::Int)));
                continue;
            }
            switch (value.Root().type) {
            case ValueType::Int:
                // Each value is passed as the C type its format expects, since printf reads
                // variadic arguments by type.
                AppendPrinted(output_, format, static_cast<int>(Integer(value, value.root)));
                break;
            case ValueType::Long:
                AppendPrinted(output_, format, static_cast<long>(Integer(value, value.root)));
                break;
            default:
                AppendPrinted(output_, format, Real(value, value.root));
                break;
            }
        }
        io_.Write(output_);
    }

    void Input(const Instruction& instruction, const flow::FlowRoutine& routine) {
        io_.Write(instruction.prompt);
        // While ReadLine waits, the program thread is running, so CurrentNode can tell this figure
        // only through reading_.
        ShowReading(&instruction, routine.routine);
        ReadLine();
        ShowReading(nullptr, nullptr);
        const ExpressionTree& target = instruction.expression;
        Cell value{0};
        if (instruction.readsReal) {
            double read = 0;
            // A line that does not start with a number leaves read at 0, so the variable gets 0;
            // so does the empty line_ at the end of input.
            std::sscanf(line_.c_str(), "%lf", &read);
            value.d = read;
        } else {
            int read = 0;
            std::sscanf(line_.c_str(), "%d", &read);
            value.i = read;
        }
        Store(target, target.Root(), value);
    }

    // The input figure CurrentNode names while the program waits for its line.
    void ShowReading(const Instruction* instruction, const CRoutine* routine) {
        const std::lock_guard lock(handOver_);
        reading_ = instruction;
        readingRoutine_ = routine;
    }

    // The next buffer the C program's fgets fills: at most 255 bytes of a line, the rest of a
    // longer line on the next read; empty at the end of the input.
    void ReadLine() {
        // Example: a line of 300 bytes becomes 301 with its newline; the first read takes 255 and
        // the next takes the remaining 46 with the newline.
        if (pending_.empty()) {
            std::optional<std::string> line = io_.ReadLine();
            if (!line) {
                // The io ends its input when a stop is asked for during a read; the stop then ends
                // the run instead of the program reading nothing.
                if (stop_.load(std::memory_order_relaxed)) {
                    throw StopRequested{};
                }
                line_.clear();
                return;
            }
            pending_ = std::move(*line);
            pending_ += '\n';
        }
        const std::size_t length = std::min(pending_.size(), kLineBuffer);
        line_.assign(pending_, 0, length);
        pending_.erase(0, length);
    }

    // ---- Expressions ----

    void Evaluate(const ExpressionTree& tree) {
        // The root type decides which evaluator runs; Void roots are calls of routines without a
        // result.
        switch (tree.Root().type) {
        case ValueType::Real:
            Real(tree, tree.root);
            break;
        case ValueType::Void:
            Call(tree, tree.Root());
            break;
        default:
            Integer(tree, tree.root);
            break;
        }
    }

    // Any nonzero value is true, as in C; a real operand is compared as a real.
    bool Truth(const ExpressionTree& tree, std::int32_t index) {
        const ExprNode& node = tree.nodes[static_cast<std::size_t>(index)];
        return node.type == ValueType::Real ? Real(tree, index) != 0 : Integer(tree, index) != 0;
    }

    Cell& ElementCell(const ExpressionTree& tree, const ExprNode& node) {
        // The index is evaluated before the array's range is looked at; any index outside 0 to
        // count-1 faults with both bounds in the message.
        const std::int64_t index = Integer(tree, node.a);
        const ArrayRef& array = arrays_[node.slot];
        if (index < 0 || index >= array.count) {
            throw Fault{cp932::Literal("配列 ") + node.variable->name + cp932::Literal(" の添字 ") + std::to_string(index) + cp932::Literal(" は範囲 0～") +
                        std::to_string(array.count - 1) + cp932::Literal(" の外です")};
        }
        return array.data[index];
    }

    void Store(const ExpressionTree& tree, const ExprNode& target, Cell value) {
        std::int32_t index = -1;
        if (target.op == ExprOp::Element) {
            Cell& cell = ElementCell(tree, target);
            cell = value;
            // The element's number, from its distance to the array's first cell, for LastChanges.
            index = static_cast<std::int32_t>(&cell - arrays_[target.slot].data);
        } else {
            cells_[target.slot] = value;
        }
        if (changeCount_ < kRecordedChanges) {
            changes_[changeCount_++] = {target.variable, index, target.type, value};
        }
    }

    // Int operands are at most 32 bits, so their sum, difference or product never overflows 64
    // bits and only has to be tested against the int range. Example: 2147483647 + 1 gives
    // 2147483648, which faults.
    static std::int64_t IntResult(std::int64_t value, std::int64_t a, const char* op, std::int64_t b) {
        if (value < INT_MIN || value > INT_MAX) {
            Overflow(OperationText(a, op, b));
        }
        return value;
    }

    static std::int64_t Arithmetic(ValueType type, ExprOp op, std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        bool overflow = false;
        switch (op) {
        case ExprOp::Add:
            if (type == ValueType::Int) {
                return IntResult(a + b, a, "+", b);
            }
            // Long values use the full 64 bits, so the overflow is found by the checked builtins.
            overflow = __builtin_add_overflow(a, b, &result);
            break;
        case ExprOp::Subtract:
            if (type == ValueType::Int) {
                return IntResult(a - b, a, "-", b);
            }
            overflow = __builtin_sub_overflow(a, b, &result);
            break;
        case ExprOp::Multiply:
            if (type == ValueType::Int) {
                return IntResult(a * b, a, "*", b);
            }
            overflow = __builtin_mul_overflow(a, b, &result);
            break;
        default: {  // division and remainder truncate toward zero, as C's do
            const bool divide = op == ExprOp::Divide;
            if (b == 0) {
                DivisionByZero();
            }
            const std::int64_t smallest = type == ValueType::Int ? INT_MIN : LLONG_MIN;
            // Example: INT_MIN / -1 would be 2147483648, outside int; the remainder is refused
            // too, and for long the division itself is undefined in C.
            if (a == smallest && b == -1) {
                Overflow(OperationText(a, divide ? "/" : "%", b));
            }
            return divide ? a / b : a % b;
        }
        }
        if (overflow) {
            Overflow(OperationText(a, op == ExprOp::Add ? "+" : op == ExprOp::Subtract ? "-" : "*", b));
        }
        return result;
    }

    // A real converted to int or long: C leaves a value outside the type undefined.
    static std::int64_t RealToInteger(double value, ValueType type) {
        // The int range's bounds are exclusive one past the ends because the conversion truncates
        // toward zero: -2147483648.9 becomes INT_MIN, while -2147483649.0 is refused. Only the
        // long range's lower bound, a power of two, is exact and included.
        const bool inside = type == ValueType::Int ? value > -2147483649.0 && value < 2147483648.0
                                                   : value >= -9223372036854775808.0 && value < 9223372036854775808.0;
        if (!inside) {
            Overflow(Formatted("%g", value) + cp932::Literal(" を ") + expr::TypeName(type) + cp932::Literal(" にする変換"));
        }
        return static_cast<std::int64_t>(value);
    }

    std::int64_t Convert(const ExpressionTree& tree, const ExprNode& node) {
        const ExprNode& from = tree.nodes[static_cast<std::size_t>(node.a)];
        if (from.type == ValueType::Real) {
            return RealToInteger(Real(tree, node.a), node.type);
        }
        const std::int64_t value = Integer(tree, node.a);
        // A long made an int keeps its low 32 bits, as gcc makes it.
        return node.type == ValueType::Int ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value)) : value;
    }

    bool Compare(const ExpressionTree& tree, const ExprNode& node) {
        // The left operand's type chooses the comparison; both operands have the same type at this
        // node.
        if (tree.nodes[static_cast<std::size_t>(node.a)].type == ValueType::Real) {
            const double a = Real(tree, node.a);  // the left operand first, as gcc evaluates it
            return Compared(node.op, a, Real(tree, node.b));
        }
        const std::int64_t a = Integer(tree, node.a);
        return Compared(node.op, a, Integer(tree, node.b));
    }

    template <class T>
    static bool Compared(ExprOp op, T a, T b) {
        switch (op) {
        case ExprOp::Less: return a < b;
        case ExprOp::Greater: return a > b;
        case ExprOp::LessEqual: return a <= b;
        case ExprOp::GreaterEqual: return a >= b;
        case ExprOp::Equal: return a == b;
        default: return a != b;
        }
    }

    std::int64_t Integer(const ExpressionTree& tree, std::int32_t index) {
        const ExprNode& node = tree.nodes[static_cast<std::size_t>(index)];
        switch (node.op) {
        case ExprOp::Constant:
            return node.integer;
        case ExprOp::Variable:
            return cells_[node.slot].i;
        case ExprOp::Element:
            return ElementCell(tree, node).i;
        case ExprOp::Convert:
            return Convert(tree, node);
        case ExprOp::Negate: {
            const std::int64_t value = Integer(tree, node.a);
            // Negating the smallest value of the type has no positive counterpart, so it faults
            // instead of wrapping.
            if (value == (node.type == ValueType::Int ? INT_MIN : LLONG_MIN)) {
                Overflow("-(" + std::to_string(value) + ")");
            }
            return -value;
        }
        case ExprOp::Not:
            // Example: !5 is 0 and !0 is 1; a real operand is tested as a real.
            return Truth(tree, node.a) ? 0 : 1;
        case ExprOp::Add:
        case ExprOp::Subtract:
        case ExprOp::Multiply:
        case ExprOp::Divide:
        case ExprOp::Remainder: {
            const std::int64_t a = Integer(tree, node.a);  // the left operand first, as gcc evaluates it
            return Arithmetic(node.type, node.op, a, Integer(tree, node.b));
        }
        case ExprOp::And:
            // C++'s && and || skip the right operand as C does, so its side effects and faults
            // happen only when C's would.
            return Truth(tree, node.a) && Truth(tree, node.b) ? 1 : 0;
        case ExprOp::Or:
            return Truth(tree, node.a) || Truth(tree, node.b) ? 1 : 0;
        case ExprOp::Assign: {
            // The assignment's value is the value stored, so chained assignments pass it on.
            Cell value{Integer(tree, node.b)};
            Store(tree, tree.nodes[static_cast<std::size_t>(node.a)], value);
            return value.i;
        }
        case ExprOp::Function: {  // mod(int a,int b): a%b
            const std::int64_t a = Integer(tree, node.a);
            return Arithmetic(ValueType::Int, ExprOp::Remainder, a, Integer(tree, node.b));
        }
        case ExprOp::Call:
            return Call(tree, node).i;
        default:
            return Compare(tree, node) ? 1 : 0;
        }
    }

    double Real(const ExpressionTree& tree, std::int32_t index) {
        const ExprNode& node = tree.nodes[static_cast<std::size_t>(index)];
        switch (node.op) {
        case ExprOp::Constant:
            return node.real;
        case ExprOp::Variable:
            return cells_[node.slot].d;
        case ExprOp::Element:
            return ElementCell(tree, node).d;
        case ExprOp::Convert:
            // An integer made real: Convert here reads the integer operand's value.
            return static_cast<double>(Integer(tree, node.a));
        case ExprOp::Negate:
            return -Real(tree, node.a);
        case ExprOp::Add:
        case ExprOp::Subtract:
        case ExprOp::Multiply:
        case ExprOp::Divide: {
            const double a = Real(tree, node.a);  // the left operand first, as gcc evaluates it
            const double b = Real(tree, node.b);
            return node.op == ExprOp::Add        ? a + b
                   : node.op == ExprOp::Subtract ? a - b
                   : node.op == ExprOp::Multiply ? a * b
                                                 : a / b;
        }
        case ExprOp::Assign: {
            Cell value{};
            value.d = Real(tree, node.b);
            Store(tree, tree.nodes[static_cast<std::size_t>(node.a)], value);
            return value.d;
        }
        case ExprOp::Function:
            return Library(tree, node);
        case ExprOp::Call:
            return Call(tree, node).d;
        default:
            return 0;  // the reader gives no other real node
        }
    }

    double Library(const ExpressionTree& tree, const ExprNode& node) {
        using expr::LibraryFunction;
        if (node.function == LibraryFunction::Random) {
            const double a = std::rand();
            // A value from 0 to 1 inclusive, since rand returns at most RAND_MAX.
            return a / RAND_MAX;
        }
        // Every function but random takes its first argument here; only pow reads a second.
        const double x = Real(tree, node.a);
        switch (node.function) {
        case LibraryFunction::Fabs: return std::fabs(x);
        case LibraryFunction::Acos: return std::acos(x);
        case LibraryFunction::Asin: return std::asin(x);
        case LibraryFunction::Atan: return std::atan(x);
        case LibraryFunction::Cosh: return std::cosh(x);
        case LibraryFunction::Sinh: return std::sinh(x);
        case LibraryFunction::Tanh: return std::tanh(x);
        case LibraryFunction::Cos: return std::cos(x);
        case LibraryFunction::Exp: return std::exp(x);
        case LibraryFunction::Log: return std::log(x);
        case LibraryFunction::Pow: return std::pow(x, Real(tree, node.b));
        case LibraryFunction::Floor: return std::floor(x);
        case LibraryFunction::Sin: return std::sin(x);
        case LibraryFunction::Sqrt: return std::sqrt(x);
        case LibraryFunction::Tan: return std::tan(x);
        default: return 0;
        }
    }

    // Runs the routine to its end with the arguments, figure by figure as the run goes on;
    // its retValue, if it has one.
    Cell Call(const ExpressionTree& tree, const ExprNode& node) {
        const flow::FlowRoutine& callee = *program_.Find(node.routine);
        // Arguments are evaluated into these before PushFrame, since PushFrame points cells_ and
        // arrays_ at the callee's frame.
        std::vector<Cell> values(static_cast<std::size_t>(node.count));
        std::vector<ArrayRef> arrays(static_cast<std::size_t>(node.count));
        for (std::int32_t i = 0; i < node.count; ++i) {
            const std::int32_t argument = tree.arguments[static_cast<std::size_t>(node.first + i)];
            const ExprNode& given = tree.nodes[static_cast<std::size_t>(argument)];
            if (given.op == ExprOp::Array) {
                // An array argument passes the caller's ArrayRef, so the callee works on the
                // caller's elements.
                arrays[static_cast<std::size_t>(i)] = arrays_[given.slot];
            } else if (given.type == ValueType::Real) {
                values[static_cast<std::size_t>(i)].d = Real(tree, argument);
            } else {
                values[static_cast<std::size_t>(i)].i = Integer(tree, argument);
            }
        }
        PushFrame(callee);
        Frame& frame = frames_.back();
        // Arguments are the first slots of the callee's variables, in order; the frame is
        // referenced only after PushFrame's growth of frames_.
        std::copy(values.begin(), values.end(), frame.cells.begin());
        std::copy(arrays.begin(), arrays.end(), frame.arrays.begin());
        // The caller's figure resumes recording after the call, so the callee's stores do not
        // appear as the caller's changes.
        changeCount_ = 0;  // nothing of the call's own has changed yet
        Execute(frames_.size() - 1);
        // The result is read before the pop discards the frame; routines without a result slot
        // give 0.
        const Cell result = callee.resultSlot >= 0 ? frames_.back().cells[static_cast<std::size_t>(callee.resultSlot)] : Cell{0};
        PopFrame();
        // Points cells_ and arrays_ back at the caller's frame, which the call's Execute left
        // pointing at the callee's.
        Enter(frames_.back());
        return result;
    }

    flow::FlowProgram program_;
    ProgramIo& io_;
    std::string refusal_;
    // Faulted until the constructor accepts the program.
    RunStatus status_ = RunStatus::Faulted;
    std::string faultMessage_;
    const COrder* faultNode_ = nullptr;
    std::uint64_t executed_ = 0;
    std::uint64_t end_ = 0;        // the figure count at which the program pauses
    // The figure count when the last Continue resumed a paused run; none before the first.
    std::uint64_t resumedAt_ = UINT64_MAX;
    bool breakpointsOn_ = false;  // a Step runs past them
    std::atomic<bool> stop_{false};
    // Continue and the program thread hand the run over under this lock: one of them works
    // at a time, so the run's state needs no other guard.
    mutable std::mutex handOver_;
    std::condition_variable resumed_;
    std::condition_variable paused_;
    // True while the program thread has the run; both sides wait on it under handOver_.
    bool running_ = false;
    bool abandoned_ = false;
    std::exception_ptr error_;
    const Instruction* reading_ = nullptr;  // the input figure waiting for its line
    const CRoutine* readingRoutine_ = nullptr;
    std::vector<Frame> frames_;
    std::size_t arrayElements_ = 0;  // in the storage of all frames
    // The top frame's cell and array slots, set by Enter, so variable access needs no frames_
    // lookup.
    Cell* cells_ = nullptr;
    ArrayRef* arrays_ = nullptr;
    std::vector<std::vector<std::uint8_t>> breakpoints_;  // per routine, per instruction
    std::string output_;
    std::string line_;
    // The rest of an input line longer than one fgets buffer, read before any new line.
    std::string pending_;
    std::array<Change, kRecordedChanges> changes_{};
    std::size_t changeCount_ = 0;
    mutable std::vector<ChangedValue> changedValues_;
    ProgramThread thread_;  // the program thread, started by the first Continue and joined by ~Run
};

Interpreter::Interpreter(const CTamar2Doc& document, ProgramIo& io) : run_(std::make_unique<Run>(document, io)) {}
Interpreter::~Interpreter() = default;

const std::string& Interpreter::Refusal() const {
    return run_->Refusal();
}
// One figure, running past any breakpoint on it.
RunStatus Interpreter::Step() {
    return run_->Continue(1, false);
}
// Up to maxInstructions figures, pausing at breakpoints; the figure a paused run stands on runs
// first even if it has one.
RunStatus Interpreter::Continue(std::uint64_t maxInstructions) {
    return run_->Continue(maxInstructions, true);
}
void Interpreter::SetBreakpoints(std::unordered_set<const COrder*> nodes) {
    run_->SetBreakpoints(nodes);
}
void Interpreter::RequestStop() {
    run_->RequestStop();
}
const COrder* Interpreter::CurrentNode() const {
    return run_->CurrentNode();
}
const CRoutine* Interpreter::CurrentRoutine() const {
    return run_->CurrentRoutine();
}
std::vector<VariableValue> Interpreter::Variables() const {
    return run_->Variables();
}
const std::vector<ChangedValue>& Interpreter::LastChanges() const {
    return run_->LastChanges();
}
const std::string& Interpreter::FaultMessage() const {
    return run_->FaultMessage();
}
const COrder* Interpreter::FaultNode() const {
    return run_->FaultNode();
}
std::uint64_t Interpreter::ExecutedInstructions() const {
    return run_->ExecutedInstructions();
}

}  // namespace interp
