#pragma once
// The reader of C arithmetic: expression text (items and the literal text between them)
// read into a typed tree that means what gcc makes of the C text the C generator writes for
// it. Literal text is read as C tokens (numbers with C's literal rules: "2.", ".5",
// "1.5E-3", octal "017", hex "0x1F", a suffix "L"); variable items become the routine's
// variables (an array element with its index tree), function items the catalogue's
// functions as the C program calls them (abs as fabs, random as " _random()", mod as the
// program's int mod(int,int)); a condition's boolean items are C's TRUE and FALSE, 1 and 0.
// Operators take C's precedence and C's types: int op int is int (so 7/2 is 3), a long or
// a double operand widens the other, assignment converts to the left side's type. A word of literal text names a variable of
// the routine, or with "(" after it a routine of the program.
//
// Text that is no C arithmetic (an item that renders as an error text, a character C does
// not read, a string, a type the interpreter cannot hold) gives a tree with an error and no
// root: plain text, which nothing evaluates.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/ExpressionTree.h"

class COrderCondition;
class CRoutine;
class CVariable;

namespace expr {

class ExpressionReader {
public:
    // The routine's variables must stand still while the reader reads: it remembers their
    // slots. Keep one reader for the texts of a routine.
    explicit ExpressionReader(const CRoutine& routine) : routine_(routine) {}

    const CRoutine& Routine() const { return routine_; }

    ExpressionTree Read(std::string_view text) const;
    // The same into a tree the caller keeps: into is emptied and filled again, its storage
    // kept, so that reading one text after another allocates nothing once it has grown.
    void Read(std::string_view text, ExpressionTree& into) const;
    // The condition of a branch or loop head as the C generator writes it: each relation as
    // left operand, C operator and right operand, joined by && (AND) or || (OR).
    ExpressionTree ReadCondition(const COrderCondition& node) const;
    // The expression text of that condition, with C's operators in it.
    static std::string ConditionExpression(const COrderCondition& node);

    // A variable's slot: its position among the routine's arguments, then its own
    // variables; -1 for a variable of another routine.
    static int SlotOf(const CRoutine& routine, const CVariable& variable);
    // A variable of the routine and its slot.
    struct Known {
        const CVariable* variable = nullptr;
        int slot = -1;
    };
    // The variable with the identifier, as the routine's FindVariableById finds it (its own
    // variables first, then its arguments), with its slot; no variable when none has it.
    // The first look-up files the routine's variables, after it each takes constant time: a
    // routine may hold thousands of variables (an index for each counted loop).
    Known FindById(std::string_view id) const;
    // SlotOf in the reader's routine, in constant time in the same way.
    int Slot(const CVariable& variable) const;

private:
    // An entry of the table of identifiers: a view of a variable's identifier, or none
    // (a null data pointer) in a free entry.
    struct IdEntry {
        std::string_view id{nullptr, 0};
        Known known;
    };

    void FileVariables() const;
    // The entry of the identifier, or the free entry where it would go.
    IdEntry& EntryOf(std::string_view id) const;

    const CRoutine& routine_;
    // Filled at the first look-up. Every item of every text is looked up here, so the table
    // is open-addressed on a short hash of the identifier's few digits: a look-up is mostly
    // one probe of one array, where a node-based map hashes with a general function and
    // follows two pointers.
    mutable bool filed_ = false;
    mutable std::vector<IdEntry> byId_;  // a power of two entries, at most half of them used
    mutable std::unordered_map<const CVariable*, int> slots_;
};

}  // namespace expr
