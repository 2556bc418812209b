#pragma once
// The Fortran generator: the program as fixed-form Fortran (".f"). Statements start in
// column 7, comments carry "c" in column 1, long lines go on in continuation lines marked
// with "&" in column 6, and jump targets are numbered CONTINUE statements. Counted loops
// become DO loops; the other loops and every jump are IF and GO TO. Each display is a
// WRITE with its own FORMAT; a real in it goes through a function that writes it as the C
// program prints it. The functions Fortran lacks (power, floor, random numbers), that one
// and the line-based keyboard reading are written after the last routine.
//
// Every cut of a line counts the bytes of the text form being written (Shift_JIS or UTF-8,
// whose Japanese characters take three bytes), because the compiler reads columns as bytes
// and ignores whatever stands beyond column 72. A double-byte character is never split.

#include <string>
#include <string_view>
#include <unordered_map>

#include "codegen/CCodeGen.h"
#include "codegen/FortranPrinter.h"

class CCodeGenFortran : public CCodeGen {
public:
    CCodeGenFortran(CTamar2Doc& document, Host& host);

    // Expression text in Fortran (Printed of the text read).
    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    void WriteLibrary(CodeOutput& out) override;
    std::string CommentLine(std::string_view text) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;

    // A statement line (with its line feed) in fixed form: square brackets outside
    // character constants made round, cut into continuation lines of at most 65 bytes.
    std::string FixedFormLine(std::string_view line) const;
    // The condition of a branch or loop head; negated relation by relation when asked.
    std::string ConditionText(const COrderCondition& node, bool negate);
    // The WRITE line and its FORMAT line of a display text; takes the next format label.
    std::string DisplayStatements(const CRoutine& routine, std::string_view text);

    // A name the compiler accepts for a variable or routine: as it is when it is ASCII;
    // otherwise its ASCII letters and digits with every other byte in hexadecimal.
    static std::string FortranName(std::string_view name);
    // The name a variable of the routine takes: its FortranName, with "_" and a number
    // after it when an earlier variable of the routine has that name but for the case of
    // its letters (one name to the compiler) or a name the program needs otherwise.
    const std::string& VariableName(const CRoutine& routine, const CVariable& variable);

protected:
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintJoin(CodeOutput& out, const COrder& join, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;
    void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) override;

private:
    // indentUnit + the text, in fixed form.
    void WriteStatement(CodeOutput& out, std::string_view text);
    // The numbered CONTINUE statement.
    void WriteLabel(CodeOutput& out, int label);
    void WriteHeading(const CRoutine& routine, CodeOutput& out);
    void WriteDeclaration(const CRoutine& routine, const CVariable& variable, CodeOutput& out);
    void WriteZeroing(const CRoutine& routine, CodeOutput& out);
    // The names VariableName gives the variables of a routine.
    const FortranPrinter::VariableNames& NamesOf(const CRoutine& routine);
    // The text as FortranPrinter prints the tree read from it; text the reader cannot read
    // rendered plainly under the names VariableName gives, its constants in double precision.
    std::string Printed(const CRoutine& routine, const expr::ExpressionTree& tree, std::string_view text);
    void WriteInputStatements(const CRoutine& routine, const COrder& node, CodeOutput& out);
    void WriteLoopEnd(const COrder& node, CodeOutput& out);
    void WriteJump(const flow::FlowStatement& jump, CodeOutput& out);
    // The label of a node that has a number (a jump target or a loop head), five times it.
    void WriteNodeLabel(CodeOutput& out, const COrder& node);
    void WriteEnd(const CRoutine& routine, const COrder& node, CodeOutput& out);
    void WriteReadRoutines(CodeOutput& out);
    void WriteRealText(CodeOutput& out);
    std::string RelationText(const CRoutine& routine, std::string_view relation, bool negate);
    // The bytes the character at pos takes in the text form being written.
    std::size_t WidthAt(std::string_view text, std::size_t pos) const;
    std::size_t Width(std::string_view text) const;

    int formatCounter_ = 60;
    std::unordered_map<const CRoutine*, FortranPrinter::VariableNames> names_;
};
