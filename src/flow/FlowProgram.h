#pragma once
// The structured, typed view of a program, built once for a run: every routine's chain as
// statements (branches and loops holding their chains, goto targets numbered as labels)
// and as a list of instructions with their expressions read once (typed trees with the
// variables' slots), branches and loops as jumps to instruction positions, goto targets
// resolved, calls resolved to routines. Nothing is written into the nodes; the view only
// reads the document while it is built.
//
// An instruction is either a figure the learner sees (an assignment, a display, an input, a
// branch's or loop head's test, a loop end, a jump, an end, a call) or a step the figures
// leave unseen (a counted loop's start, the jump from the end of a YES branch past the NO
// branch). Comments, captions, joins and start nodes give no instruction of their own.
//
// Built for generation, the view refuses nothing: whatever a file holds is a statement a
// generator prints (direct code, a jump out of no loop, a loop end without its head, text
// the reader could not read), and each routine numbers its loop heads and jump targets as
// generators label them. It holds the statements alone then: no expression is read, no
// instruction kept (every statement's instruction is -1), no variable, label or figure noted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "expr/ExpressionTree.h"
#include "flow/PointerTable.h"

class COrder;
class COrderJump;
class CRoutine;
class CTamar2Doc;
class CVariable;

namespace flow {

enum class Op : std::uint8_t {
    Evaluate,    // expression: an assignment or a call, value unused
    Display,     // pieces
    Input,       // prompt; expression: the target; readsReal: readDouble, else readInteger
    JumpUnless,  // expression: the condition; to jump when it is false (a branch, a loop's test, a
                 // repeat loop's end); counter: a counted loop's counter takes the index when it holds
    Jump,        // to jump
    Return,      // the routine ends; in main, the program
};

// One printf of a display: a format with at most one conversion, and the value it prints.
struct DisplayPiece {
    std::string format;          // literal text with "%" doubled, then the conversion; the last piece:
                                 // the literal text as printed, and the line end
    expr::ExpressionTree value;  // the item's variable or element; no root for the last piece
    bool realAsInt = false;      // the real is cut to an int before printf gets it
};

struct Instruction {
    Op op = Op::Jump;
    bool figure = true;
    bool readsReal = false;
    std::int32_t to = -1;
    const COrder* node = nullptr;
    expr::ExpressionTree expression;
    expr::ExpressionTree counter;  // a counted loop's test: the counter takes the index when the test holds
    std::vector<DisplayPiece> pieces;
    std::string prompt;
};

enum class StatementKind : std::uint8_t {
    Comment,  // a comment or a branch's caption
    Assign,
    Call,
    Display,
    Input,
    Branch,       // body: the YES chain, otherwise: the NO chain
    CountedLoop,  // body
    WhileLoop,    // body
    RepeatLoop,   // body; its condition is tested at its end
    Goto,
    Break,
    Continue,
    End,
    // Only in a view built for generation:
    Direct,   // direct code, copied as typed
    LoopEnd,  // a loop end whose head is not the loop being written
    Other,    // the start node, or a node of a kind no statement is made of
};

struct FlowStatement;

// The statements of one block, in order: a view into the routine's statements, where each
// statement is followed by the statements of its own blocks.
class StatementBlock {
public:
    class Iterator {
    public:
        using value_type = FlowStatement;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const FlowStatement* at) : at_(at) {}
        const FlowStatement& operator*() const { return *at_; }
        const FlowStatement* operator->() const { return at_; }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const FlowStatement* at_ = nullptr;
    };

    StatementBlock() = default;
    StatementBlock(const FlowStatement* first, const FlowStatement* last) : first_(first), last_(last) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(last_); }
    bool empty() const { return first_ == last_; }

private:
    const FlowStatement* first_ = nullptr;
    const FlowStatement* last_ = nullptr;
};

// How a generator labels a node: the number it gives it (a loop head's own, as NumberOf
// gives it), and the first jump to it.
struct NodeMark {
    std::int32_t number = 0;
    const COrderJump* firstJump = nullptr;
};

// The routine's structure as a program text shows it: statements in order, branches and
// loops holding their chains. A statement's expressions are those of its instruction (a
// branch's or loop's test; a counted loop's is its test, whose counter assignment is there
// too; a repeat loop's is the test at its end).
//
// A routine keeps all its statements in one array: each statement is followed by its body
// (a branch's YES chain), then by its otherwise (the NO chain), so that a block is a range
// of the array and a walk reads it from start to end.
struct FlowStatement {
    StatementKind kind = StatementKind::Comment;
    // Built for generation only: some jump of the routine goes to the node, to the end, to
    // the other end (FlowRoutine::FirstJumpTo gives one).
    bool jumpedTo = false;
    bool endJumpedTo = false;
    bool otherEndJumpedTo = false;
    std::int32_t instruction = -1;  // -1 for comments
    std::int32_t extent = 1;        // the statement and those of its blocks
    std::int32_t bodyExtent = 0;    // the statements of its body
    // Built for generation only: the numbers of the node, the end and the other end, as
    // FlowRoutine::NumberOf gives them.
    std::int32_t number = 0;
    std::int32_t endNumber = 0;
    std::int32_t otherEndNumber = 0;
    // Built for generation only: a jump's target's number, as NumberOf gives it; 0 for none.
    std::int32_t targetNumber = 0;
    const COrder* node = nullptr;
    // A loop's end node (null when its chain ends first); a branch's YES-side join.
    const COrder* end = nullptr;
    const COrder* otherEnd = nullptr;  // a branch's NO-side join
    // A jump's target as the file gives it: a goto's node, a break's or continue's loop end.
    const COrder* target = nullptr;

    StatementBlock Body() const { return {this + 1, this + 1 + bodyExtent}; }
    StatementBlock Otherwise() const { return {this + 1 + bodyExtent, this + extent}; }
    // A branch's join that ends the YES side, or the NO side when otherwise is set.
    const COrder* SideJoin(bool otherwise) const { return otherwise ? otherEnd : end; }
    // A jump goes to the node and it is no loop end: a goto writes a label for it.
    bool IsLabelled() const { return jumpedTo && kind != StatementKind::LoopEnd; }
    // The same for the branch's YES-side join (the end of a loop is never labelled).
    bool IsEndLabelled() const { return endJumpedTo && kind == StatementKind::Branch; }
    bool IsOtherEndLabelled() const { return otherEndJumpedTo; }
};

inline StatementBlock::Iterator& StatementBlock::Iterator::operator++() {
    at_ += at_->extent;
    return *this;
}

struct FlowRoutine {
    FlowRoutine() = default;
    // Moved, the statements stay where they are and the blocks that view them valid; a copy
    // would view the original's.
    FlowRoutine(FlowRoutine&&) = default;
    FlowRoutine& operator=(FlowRoutine&&) = default;
    FlowRoutine(const FlowRoutine&) = delete;
    FlowRoutine& operator=(const FlowRoutine&) = delete;

    const CRoutine* routine = nullptr;
    std::vector<const CVariable*> variables;  // by slot: arguments, then the routine's own
    std::vector<FlowStatement> statements;  // every block's, each block after its statement
    StatementBlock body;                    // the routine's own block: its chain's statements
    // The goto targets' labels, numbered from 1 in the order of the gotos in the chain.
    std::unordered_map<const COrder*, std::int32_t> labels;
    std::vector<Instruction> code;
    std::int32_t resultSlot = -1;  // a function routine's retValue
    std::unordered_map<const COrder*, std::int32_t> figureOf;  // a node's first figure from its place on

    // The instruction a breakpoint on the node stands before; -1 when none follows it.
    std::int32_t FigureOf(const COrder* node) const;

    // Built for generation only: the routine's nodes in file order (a branch's NO chain
    // before its YES chain) number from 1: a node some jump of the routine goes to takes the
    // next number, a branch skips one, and a loop head takes the next (its own, even after
    // one it took as a target). marks holds the jump targets, loopNumbers the loop heads.
    PointerTable<COrder, NodeMark> marks;
    PointerTable<COrder, std::int32_t> loopNumbers;
    // Some node whose first jump is a goto was numbered 99 or more.
    bool manyLabels = false;

    // The node's number; 0 when it has none.
    std::int32_t NumberOf(const COrder& node) const;
    // The first jump of the routine (in file order, any type) to the node, or null.
    const COrderJump* FirstJumpTo(const COrder& node) const;
    // A jump goes to the node and it is no loop end: a goto writes a label for it.
    bool IsLabelled(const COrder& node) const;
};

// Why a program cannot be run by the view: direct code, or an expression that is no C
// arithmetic the view reads (the figure it stands in).
struct FlowProblem {
    enum Kind { DirectCode, Unreadable } kind = Unreadable;
    const COrder* node = nullptr;
    const CRoutine* routine = nullptr;
    std::string detail;  // what the reader says, for developers
};

class FlowProgram {
public:
    enum class Purpose : std::uint8_t { Run, Generation };
    explicit FlowProgram(const CTamar2Doc& document, Purpose purpose = Purpose::Run);

    // The first reason the program cannot run; nothing when it can, and always nothing in a
    // view built for generation.
    const std::optional<FlowProblem>& Problem() const { return problem_; }
    // The main routine's view; null when the program has none.
    const FlowRoutine* Main() const { return main_; }
    const FlowRoutine* Find(const CRoutine* routine) const;
    const std::vector<FlowRoutine>& Routines() const { return routines_; }
    // True when some expression calls random: the program seeds the random numbers first.
    bool UsesRandom() const { return usesRandom_; }

    // The figure as the chart names it in messages: its expression plainly rendered (a
    // condition's relations, a counted loop's count and " 回繰り返し"), else its caption.
    static std::string FigureText(const CRoutine& routine, const COrder& node);

private:
    std::vector<FlowRoutine> routines_;
    const FlowRoutine* main_ = nullptr;
    std::optional<FlowProblem> problem_;
    bool usesRandom_ = false;
};

}  // namespace flow
