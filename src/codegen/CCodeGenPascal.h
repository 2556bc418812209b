#pragma once
// The Pascal generator: the program as one Pascal source (".txt") for Free Pascal in its
// default mode. Branches and loops stay structured (if/then/else, for, while,
// repeat/until); leaving a loop and going to its next pass become gotos to labels the
// routine declares. Library functions Pascal lacks are written out as small functions
// ahead of each routine's body; reading a number from a line as the C program reads it, once
// ahead of all routines.
//
// The file carries the switches it needs: 32-bit integers as C has them, goto, and input
// errors handled by the program (a read past the end of the input gives 0, as the C
// program's read functions do). Names Pascal cannot take as they are (Japanese names,
// reserved words) are written as identifiers of their own.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "codegen/CCodeGen.h"

class CCodeGenPascal : public CCodeGen {
public:
    CCodeGenPascal(CTamar2Doc& document, Host& host);

    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    std::string CommentLine(std::string_view text) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;
    // A comparison with both sides as arithmetic with C's meaning.
    std::string RenderRelation(std::string_view relation) override;
    std::string RenderCondition(const COrderCondition& node) override;
    std::string ReturnStatement(const CRoutine& routine) override;

    // An assignment as a Pascal statement without indent and ";"; empty when the text has
    // no (closed) item on its left.
    std::string AssignmentStatement(const CRoutine& routine, std::string_view text);
    // The writeln statement of a display text, without indent.
    std::string DisplayStatement(const CRoutine& routine, std::string_view text);
    // Expression text as Pascal with C's meaning, printed by PascalPrinter from the reader's
    // tree. Text the reader does not read as C arithmetic (a character literal) is rendered
    // plainly.
    std::string ArithmeticText(const CRoutine& routine, std::string_view text);
    // A variable item (with its markers) as Pascal: printed from the reader's tree, an
    // element's index with C's meaning; rendered plainly when the reader does not read it as
    // a variable of a number type (a character, a text, a damaged item).
    std::string ItemText(const CRoutine& routine, std::string_view item);
    // The name as a Pascal identifier: unchanged when Pascal takes it as it is.
    static std::string PascalName(std::string_view name);
    // The variable's name in the program: its Pascal name, numbered where it would clash.
    std::string NameOf(const CVariable& variable) const;

protected:
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintJoin(CodeOutput& out, const COrder& join, int level) override;
    void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;
    // The routines first, then main: Pascal's main program is the last block of the file.
    std::vector<const CRoutine*> RoutinesInWritingOrder() const override;

private:
    // Expression text as Pascal, and whether C gives it a real.
    struct Typed {
        std::string text;
        bool real = false;
    };
    // Nothing when the reader cannot read the text (a character, a text C would not compile).
    std::optional<Typed> TypedText(const CRoutine& routine, std::string_view text);
    void NameVariables();
    // What the program needs beyond the flags of assignments.
    void ScanProgram();
    std::string RoutineHeading(const CRoutine& routine) const;
    // A function routine's result statement (its name given retValue); empty otherwise.
    std::string FunctionResult(const CRoutine& routine) const;
    void WriteLabels(const CRoutine& routine, CodeOutput& out);
    void WriteDeclarations(CodeOutput& out);
    // A routine's own variables set to 0 after its begin line.
    void WriteInitialisation(CodeOutput& out);
    void WriteLibrarySection(CodeOutput& out);
    void WriteReaders(CodeOutput& out);
    // A support function with its two comment lines, at the left margin.
    std::string SupportFunction(std::string_view title, std::string_view note, const std::string& text);
    std::string InputStatements(const CRoutine& routine, const COrder& node);
    // The label of the number when a goto goes to its node, at the level's indent.
    void WriteLabel(CodeOutput& out, bool labelled, std::int32_t number, int level);
    // The loop at the level; the counter's line one level deeper.
    std::string ForStatement(const COrder& node, int level, const CRoutine& routine);
    // The end of the loop whose end node it is: what ends the body at the body's level, then
    // the end one level out; labelled, with the end's number, when a jump goes to it.
    std::string LoopEndStatements(const COrder& node, bool labelled, std::int32_t number, int level,
                                  const CRoutine& routine);
    std::string DirectStatement(const CRoutine& routine, std::string_view text);
    static std::size_t CAssignmentSign(std::string_view text);
    std::string DirectNames(const CRoutine& routine, std::string_view text) const;
    std::string JumpStatement(const flow::FlowStatement& jump) const;
    // A display item with its width: the plain rendering and the suffix of its type and
    // format.
    std::string DisplayItem(const CRoutine& routine, std::string_view item);
    // The label of a loop end's number, with "b" for the one after the loop.
    std::string LoopLabel(std::int32_t number, bool after) const;

    bool usesMath_ = false;     // a function of the math unit, or one written with it
    bool usesHex_ = false;      // a real shown in hexadecimal
    bool usesSigned_ = false;   // a real shown with its sign always (formats e and f)
    bool readsInteger_ = false; // an integer read from the keyboard
    bool readsReal_ = false;    // a real read from the keyboard
    std::unordered_map<const CVariable*, std::string> names_;  // the document's variables
};
