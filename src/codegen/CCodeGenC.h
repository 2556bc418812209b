#pragma once
// The C generator: the program as one self-contained C source (standard headers, the
// support functions the program needs, one function per routine, one statement per
// instruction). It writes sources the learner asks for (".c") and the run file the runner
// compiles and runs.

#include <string>
#include <string_view>
#include <unordered_map>

#include "codegen/CCodeGen.h"
#include "expr/DisplayFormat.h"

class CCodeGenC : public CCodeGen {
public:
    CCodeGenC(CTamar2Doc& document, Host& host);

    // Variables and function items in C: variables under their C names, abs as fabs (the
    // catalogue's is that of a real), random as the support function " _random()".
    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    void WriteLibrary(CodeOutput& out) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;
    std::string ReturnStatement(const CRoutine& routine) override;

    // An assignment's text in C: items rendered, library functions under their C names.
    std::string AssignmentText(const CRoutine& routine, std::string_view text);
    void AppendAssignment(std::string& out, const CRoutine& routine, std::string_view text);
    // The printf statement of a display text, without indent.
    std::string DisplayStatement(const CRoutine& routine, std::string_view text);
    void AppendDisplay(std::string& out, const CRoutine& routine, std::string_view text);
    // Appends the expression text as C: read and printed from its tree, or, when the
    // reader cannot read it, rendered item by item.
    void AppendExpression(std::string& out, const CRoutine& routine, std::string_view text) override;

    // The names the source gives the routine and the variable: the learner's, unless C
    // cannot take it (see NameEverything).
    const std::string& NameOf(const CRoutine& routine) const;
    const std::string& NameOf(const CVariable& variable) const;

protected:
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintSideJoin(CodeOutput& out, const flow::FlowStatement& branch, bool otherwise, int level) override;
    void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;

private:
    // Gives every routine and variable its C name. A name that is a word of C, a macro of
    // the headers, or a name the generated code defines or calls gets "_" after it; a
    // character no identifier holds becomes "_", and a leading digit gets "_" in front. Names
    // that need no change keep it; a changed name that meets another name of the program
    // (for a variable: of its routine, or any routine's) is numbered.
    void NameEverything();
    // The routine's arguments as a parameter list: type word and name, "[]" after an
    // array, joined by ",".
    std::string ArgumentList(const CRoutine& routine) const;
    // The routine's return type, name and parameter list, as its head and its prototype
    // begin.
    std::string Signature(const CRoutine& routine) const;
    // A prototype of each routine a routine written before it calls, so that C knows the
    // type of its result at the call.
    void WritePrototypes(CodeOutput& out);
    // Appends direct code and calls as typed, but for the names that were changed: a
    // routine's where a word is called, a variable's of the routine elsewhere; never inside
    // a string or character literal, nor after "." or "->".
    void AppendDirectText(std::string& out, const CRoutine& routine, std::string_view text) const;
    void WriteDeclarations(CodeOutput& out, bool& hasArrays);
    void WriteArrayInitialisation(CodeOutput& out);
    void WriteReadFunctions(CodeOutput& out);
    // The indent of the level, and the label of the number when a goto goes to its node (the
    // statement knows; a join is asked of the view).
    void WriteLabel(CodeOutput& out, int number, bool labelled, int level);

    // The statements' lines, appended to out with their indent and line ends:
    // indent, the keyword with its opening parenthesis, the node's condition and ") {".
    void AppendHead(std::string& out, std::string_view keyword, const COrder& node);
    // The condition of a branch or loop head, without indent; nothing for a node of another class.
    void AppendCondition(std::string& out, const COrder& node);
    // The prompt's printf and the read into the input's target.
    void AppendInput(std::string& out, const CRoutine& routine, const COrder& node);
    void AppendRead(std::string& out, const CRoutine& routine, const COrder& node);
    // The for head at the level; the counter's line one level deeper.
    void AppendFor(std::string& out, const COrder& node, int level, const CRoutine& routine);
    // The end of the loop whose end node it is, at the level.
    void AppendLoopEnd(std::string& out, const COrder& node, int level);
    void AppendJump(std::string& out, const flow::FlowStatement& jump);
    // The printf conversion of a display's item (without its opening marker) that the tree
    // holds read.
    expr::DisplayConversion DisplayConversionOf(const CRoutine& routine, const expr::ExpressionTree& tree,
                                                std::string_view item);

    std::unordered_map<const CRoutine*, std::string> routineNames_;
    std::unordered_map<const CVariable*, std::string> variableNames_;
    bool renamedAny_ = false;  // some routine or variable has a C name of its own
    // Kept for the run so that making a statement allocates nothing once they have grown:
    std::string line_;         // the statement being made
    std::string arguments_;    // a display's printf arguments
    std::string counterItem_;  // a counted loop's counter as an item
};
