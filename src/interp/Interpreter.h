#pragma once
// Runs a program instruction by instruction with the meaning of the C program the C
// generator writes for it, as gcc builds it here: 32-bit int with C's truncating division
// and remainder, long and double as the generator declares them, C's conversions on
// assignment, the catalogue's library functions, displays printed with the very format
// strings the C program uses, input read a line at a time as the C program reads it (a bad
// or missing line gives 0). What C leaves undefined (an index outside its array, an integer
// division by zero, an int overflow) stops the run with a message naming the figure and the
// values. A program holding direct code is refused before it starts.
//
// One interpreter runs one program once. It reads the document only while it is built and
// while it runs; the caller keeps the document unchanged (editing is off) until it is done.
// The program runs on a thread the interpreter owns, whose stack holds the calls under way,
// so a run pauses between any two figures, inside called routines too. Step and Continue
// hand the run to that thread and wait until it pauses again; they, SetBreakpoints and the
// readers are called from one thread at a time (any one, a worker thread too). The
// ProgramIo is called on the program thread, where the readers see the run as it stands at
// the input or display figure. RequestStop may be called from any thread. Destroying a
// paused interpreter ends its program thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class COrder;
class CRoutine;
class CTamar2Doc;

namespace interp {

// Where the running program prints and reads. Texts are CP932 bytes, as the program's
// texts are; the caller converts at its edge.
class ProgramIo {
public:
    virtual ~ProgramIo() = default;
    // Output exactly as the C program prints it, in pieces (a piece need not end a line).
    virtual void Write(std::string_view text) = 0;
    // The next input line without its line end; nothing at the end of input. Only numbers
    // are read from it, so it may come in any encoding that keeps ASCII as it is. May block
    // (the window waits for the learner); returns nothing when the run is stopped meanwhile.
    virtual std::optional<std::string> ReadLine() = 0;
};

enum class RunStatus {
    Paused,        // stopped before the next instruction: a step ended, or the instruction limit
    Breakpoint,    // stopped before an instruction that has a breakpoint
    Finished,      // the program ended (its end figure, or the end of the main routine)
    Faulted,       // a fault stopped the program: FaultMessage, FaultNode
    Stopped,       // RequestStop ended the run
};

// One variable of the running routine as the learner reads it.
struct VariableValue {
    std::string name;                 // the learner's name, CP932
    int type = 0;                     // the variable's type code (arrays included)
    std::vector<std::string> values;  // one text for a scalar, one per element for an array
};

// A variable whose value the last instruction changed, for tracing.
struct ChangedValue {
    std::string name;   // CP932; an element as name[index]
    std::string value;  // as in VariableValue::values
};

class Interpreter {
public:
    Interpreter(const CTamar2Doc& document, ProgramIo& io);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Why the program cannot be interpreted (a Japanese message, CP932: direct code, or an
    // expression it cannot read, naming the figure); empty when it can. A refused program
    // never runs. What to do instead is the caller's to say.
    const std::string& Refusal() const;

    // Runs one instruction (one figure the learner sees; a loop head's test is one). A call
    // enters the routine and pauses before its first figure; a routine's end figure returns
    // to the caller: before its next figure, or into the rest of the expression that called.
    RunStatus Step();
    // Runs until an instruction with a breakpoint is next (not the one the run stands on
    // when called), the end, a fault, a stop, or maxInstructions more instructions; the
    // figures of called routines count and stop alike.
    RunStatus Continue(std::uint64_t maxInstructions = std::numeric_limits<std::uint64_t>::max());
    // The figures before which Continue stops. Does not slow a run measurably.
    void SetBreakpoints(std::unordered_set<const COrder*> nodes);
    // Ends the running Step or Continue soon with Stopped. Any thread.
    void RequestStop();

    // The instruction that runs next and its routine; null once the program has ended.
    // While the program waits in ProgramIo::ReadLine: the input figure, from any thread
    // (null while it runs otherwise).
    const COrder* CurrentNode() const;
    const CRoutine* CurrentRoutine() const;
    // The variables of the routine running now (the innermost call), in declaration order.
    std::vector<VariableValue> Variables() const;
    // What the last instruction changed in the routine running now (after a return, what the
    // rest of the caller's figure changed).
    const std::vector<ChangedValue>& LastChanges() const;
    // After Faulted: the Japanese message (CP932) naming the figure and the values, and the figure.
    const std::string& FaultMessage() const;
    const COrder* FaultNode() const;
    std::uint64_t ExecutedInstructions() const;

private:
    class Run;
    std::unique_ptr<Run> run_;
};

}  // namespace interp
