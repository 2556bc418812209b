#pragma once
// The BASIC generator: the program as a line-numbered BASIC source (".bas"). Every line
// carries a number; branches, while and repeat loops and jumps become GOTOs to line numbers,
// counted loops FOR/NEXT. Line numbers come from the nodes' line indexes: 1000 + 10 x index.
//
// The source is meant for a classic line-numbered interpreter such as bwbasic, whose limits
// shape some of the text: a line holds at most kLineBytes bytes (a longer one is cut, never
// inside a character), names it cannot read are written under a plain ASCII name, and
// functions it lacks are written out with its own (it cannot call a DEF FN function inside
// the argument of another).

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "codegen/CCodeGen.h"
#include "codegen/VariableItem.h"
#include "flow/PointerTable.h"

class CCodeGenBasic : public CCodeGen {
public:
    // The longest line the interpreter reads whole (line end not counted): the rest of a
    // longer line would be taken as a line of its own.
    static constexpr std::size_t kLineBytes = 255;
    // The most bytes bwbasic prints on one line (at WIDTH 255): it breaks a longer line
    // there, even inside a character.
    static constexpr std::size_t kPrintedLineBytes = 254;

    CCodeGenBasic(CTamar2Doc& document, Host& host);

    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    std::string CommentLine(std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    // The routine that reads an integer as C does, when the program reads one.
    void WriteLibrary(CodeOutput& out) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;

    // The numbered line of the index (1000 + 10 x index): "%4d ", the text with its square
    // brackets made round, a line feed; cut to kLineBytes in the run's text form. The
    // current line number becomes the line's.
    std::string NumberedLine(int index, std::string_view text);
    // The comment line of the index: the number, "REM " and the text up to its first line feed.
    std::string CommentAt(int index, std::string_view text);
    // A condition node's relations joined by AND or OR, negated as a whole when asked.
    std::string Condition(const COrderCondition& node, bool negate);
    // A display text as a PRINT or PRINT USING statement, without indent; continued: for a
    // statement that ends in ";", the next one going on with the same printed line.
    std::string DisplayStatement(const CRoutine& routine, std::string_view text, bool continued = false);
    // An assignment text with items rendered and library functions under their BASIC names.
    std::string AssignmentText(const CRoutine& routine, std::string_view text);
    // The name a variable is written under: its own, or "V." and its identifier when the
    // interpreter cannot read it as a name (non-ASCII, a keyword, a beginning it reads as an
    // operator or an FN name, too long).
    static std::string BasicName(const CVariable& variable);
    // The name a variable of the routine is written under in the program: its BasicName and
    // the routine's suffix.
    const std::string& VariableName(const CRoutine& routine, const CVariable& variable);
    // An element item rendered plainly while a tree it stands in is printed: the rendering
    // reads the element's index again, into a tree of its own.
    std::string PlainElement(const CRoutine& routine, std::string_view item);

protected:
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintJoin(CodeOutput& out, const COrder& join, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;

private:
    // Extra support functions, beyond the bits the base finds.
    enum ExtraFunction : unsigned {
        FN_ASIN = 0x01,
        FN_ACOS = 0x02,
        FN_SINH = 0x04,
        FN_COSH = 0x08,
    };
    // An expression's BASIC text, whether its value is surely whole, and whether that
    // integer may be -0 where C has 0.
    struct Arithmetic {
        std::string text;
        bool integer = false;
        bool negativeZero = false;
    };
    // The functions the program uses anywhere, and the assignments whose value C cuts.
    void ScanNodes();
    // An expression outside an assignment (a count, a relation's right side) as C reads it:
    // integer quotients, library functions under their BASIC names.
    Arithmetic ArithmeticText(const CRoutine& routine, std::string_view text);
    // How an array element's index is written: as ArithmeticText reads it, after a 0 where
    // it begins with a sign.
    std::function<std::string(std::string_view)> IndexText(const CRoutine& routine);
    std::string AssignmentText(const CRoutine& routine, std::string_view text, bool truncate);
    // Gives the routine's nodes consecutive line indexes from index on, in the order they
    // are written (a display that needs more than ten lines takes more than one), and works
    // out the lines of its displays; returns the index after the last one.
    int NumberChain(const CRoutine& routine, int index);
    std::string IndentOf(int level) const;
    void WriteLibraryDefinitions(CodeOutput& out, int& index);
    void WriteDeclarations(const CRoutine& routine, CodeOutput& out, int& index);
    // The routine's head, and the line indexes of its nodes.
    void WriteHeader(const CRoutine& routine, CodeOutput& out);
    // The line indexes of every routine, worked out before the first is written.
    void PlanRoutines(const CRoutine& first);
    static bool IsMain(const CRoutine& routine);
    // What follows the names of a routine's variables: nothing for main.
    const std::string& SuffixOf(const CRoutine& routine);
    // Direct code with BASIC names and routine calls as GOSUBs.
    std::string DirectStatement(const CRoutine& routine, std::string_view text);
    std::string DirectText(const CRoutine& routine, std::string_view text, std::string& calls);
    // A call whose "(" stands at open: the statements it needs go to calls, its value to
    // result; gives the position after its ")".
    std::size_t CallText(const CRoutine& routine, const CRoutine& called, std::string_view text, std::size_t open,
                         std::string& calls, std::string& result);
    // The plain rendering under BASIC names, without function translation.
    std::string Plain(const CRoutine& routine, std::string_view text);
    // The text read into the run's tree; while a tree read so is printed and the printer
    // renders an element of it plainly (which reads its index again), into a tree of that
    // depth's own.
    const expr::ExpressionTree& Read(const CRoutine& routine, std::string_view text);
    // An expression as BASIC writes it with C's meaning; nothing when the reader cannot read
    // it or the printer cannot write it, and the plain translation then stands.
    std::optional<Arithmetic> ArithmeticOf(const CRoutine& routine, std::string_view text);
    // A variable item (with its markers) printed from the reader's tree; nothing when the
    // reader does not read it as a variable of a number type or the printer cannot write it.
    std::optional<std::string> PrintedItem(const CRoutine& routine, std::string_view item);
    // A variable or an element that prints without being read, as it prints.
    std::string SimpleText(const CRoutine& routine, const codegen::SimpleItem& item);
    // A variable item printed from the tree, else rendered plainly.
    std::string ItemText(const CRoutine& routine, std::string_view item);
    std::string RelationText(std::string_view relation, bool negate);
    // The numbered line of a line number (NumberedLine for numbers between two indexes).
    std::string LineNumbered(int number, std::string_view text);
    // A display as one numbered line, or as several when it is too long for one.
    void WriteDisplay(CodeOutput& out, const CRoutine& routine, const COrder& node);
    // The lines (without numbers) a display is written as when its first line is first:
    // one when it fits, else as many as it takes, every item printed.
    std::vector<std::string> DisplayLines(const CRoutine& routine, std::string_view text, std::string_view lineIndent,
                                          int first);
    // A display text's literal parts and items in order, as byte ranges, with the bytes each
    // prints; an item without its closing marker ends them, as it ends the display.
    struct DisplayPart {
        std::size_t begin;
        std::size_t end;
        bool item;
        std::size_t printedBytes;
    };
    std::vector<DisplayPart> DisplayParts(const CRoutine& routine, std::string_view text);
    // The byte ranges of the text printed on one line each, no wider than bwbasic prints.
    std::vector<std::pair<std::size_t, std::size_t>> PrintedLines(std::string_view text,
                                                                  const std::vector<DisplayPart>& parts) const;
    std::string InputStatement(const CRoutine& routine, const COrder& node);
    // True when an input node reads into an integer (or an element of an integer array).
    static bool ReadsInteger(const CRoutine& routine, const COrder& node);
    // A counted loop with GOTO: the index set to 0, the test against the count before every
    // pass, the counter given the index.
    void WriteFor(CodeOutput& out, int index, const CRoutine& routine, const COrder& node);
    std::string LoopEndStatement(const COrder& node);
    std::string JumpStatement(const COrder& node);
    // The line number of a node: 1000 + 10 x its line index.
    int LineOf(const COrder* node) const;
    // The line index NumberChain gave the node; 0 for a node it did not number.
    int LineIndexOf(const COrder& node) const;
    // True when an assignment stores into an integer something that may have a fraction.
    bool NeedsTruncation(const CRoutine& routine, std::string_view text) const;
    // The bytes text takes in the run's text form (UTF-8 counted at its widest).
    std::size_t FormBytes(std::string_view text) const;
    std::string FitLine(std::string line) const;

    // What a variable item of a display becomes: its picture and PRINT USING's argument.
    struct DisplayItem {
        std::string picture;
        std::string argument;
    };
    DisplayItem Shown(const CRoutine& routine, std::string_view item);
    // What a display item's picture depends on: its variable, the variable's scalar type and
    // the item's format; no variable and type -1 for an item that names none.
    struct ItemShape {
        const CVariable* variable = nullptr;
        int type = -1;
        std::string_view format;
    };
    ItemShape ShapeOf(const CRoutine& routine, std::string_view item);
    std::unordered_map<const COrder*, std::vector<std::string>> displayLines_;
    std::unordered_map<const CVariable*, std::string> variableNames_;  // VariableName's, as asked
    std::size_t nesting_ = 0;  // how deep the printer's plain renderings are
    std::deque<expr::ExpressionTree> nestedTrees_;  // by depth, from 1; a deque keeps them in place
    int lineNumber_ = 1000;
    unsigned extraFunctions_ = 0;
    flow::PointerTable<COrder, const COrder*> loopEnds_;  // loop head -> its end
    flow::PointerTable<COrder, int> lineIndexes_;  // of every routine numbered
    std::unordered_set<const COrder*> truncated_;  // assignments NeedsTruncation holds for
    struct RoutineLines {
        int start = 0;  // the line index of its start node
        int end = 0;    // the line index after its last node
    };
    std::unordered_map<const CRoutine*, RoutineLines> routineLines_;
    std::unordered_map<const CRoutine*, std::string> suffixes_;
    bool planned_ = false;
    bool readsIntegers_ = false;
    int integerReading_ = 0;  // the first line of the routine that reads an integer
};
