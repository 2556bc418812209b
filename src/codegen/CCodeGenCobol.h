#pragma once
// The COBOL generator: the program as one free-format COBOL source (".cob") for cobc.
// Each routine is a program of its own, main first (cobc starts the first program).
// Variables become level-77 items, statements follow one another in the procedure
// division, branches are IF … END-IF, loops inline PERFORM … END-PERFORM (leaving a loop
// and its next pass EXIT PERFORM and EXIT PERFORM CYCLE), and a goto a GO TO to the
// paragraph that starts at its target. A paragraph cannot start inside IF or PERFORM, so
// a routine with a goto into a branch or a loop body is written flat: its branches and
// loops become tests and GO TO between paragraphs. A number is read from the input by a
// program written after the routines, which reads a line as the C program does. COBOL has
// none of the library functions, so a program that uses one is refused when the generator
// is made. Names C tells apart by letter case alone are numbered, being one name to cobc.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codegen/CCodeGen.h"

class COrderCondition;
class CVariable;

class CCodeGenCobol : public CCodeGen {
public:
    CCodeGenCobol(CTamar2Doc& document, Host& host);

    // Expression text as a COBOL operand or arithmetic expression: operators between
    // blanks, subscripts in parentheses and counted from 1, reserved names renamed.
    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    // An item as an operand, or an expression: its COBOL text and whether C computes it as
    // an integer.
    struct Operand {
        std::string text;
        bool isInteger = false;
    };
    Operand RenderOperand(const CRoutine& routine, std::string_view text);
    // The same from the tree the reader made of the text.
    Operand PrintOperand(const CRoutine& routine, const expr::ExpressionTree& tree, std::string_view text);
    void WritePrologue(CodeOutput& out) override;
    // The text as whole-line comments: one per line of the text, a long line in parts.
    std::string CommentLine(std::string_view text) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;
    // When the program reads: the programs that read a number from a line as C's
    // readInteger and readDouble do.
    void WriteLibrary(CodeOutput& out) override;

    // The condition of a branch or loop head as a COBOL condition, negated when asked.
    std::string ConditionText(const COrderCondition& node, bool negate);
    // The statements that show a display text: the moves into the edit fields and the
    // DISPLAY, each line with indent and line feed.
    std::string DisplayStatements(const CRoutine& routine, std::string_view text);
    // The COBOL word of a variable of the routine (an argument or a local): its name as a
    // COBOL word, numbered ("-2", "-3", ...) when an earlier variable of the routine has the
    // same word to cobc, which tells no upper from lower case.
    std::string VariableName(const CRoutine& routine, std::string_view name);
    // The same of a variable of the routine, remembered for each variable.
    const std::string& WordOf(const CRoutine& routine, const CVariable& variable);

protected:
    std::vector<const CRoutine*> RoutinesInWritingOrder() const override;
    // The body one level deeper than other languages write it, flat when a goto goes into
    // a block.
    void PrintBody(CodeOutput& out) override;
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;

private:
    // A comment line of one text: the text up to its first line end, cut when long.
    std::string SingleComment(std::string_view text) const;
    void WriteDeclarations(const CRoutine& routine, CodeOutput& out);
    // The divisions up to DATA DIVISION of a program; it is the one open from now on.
    std::string ProgramHeader(const std::string& programId, std::string_view attribute);
    static std::string ProgramIdOf(const std::string& name);
    void WriteSubprogramHead(const CRoutine& routine, CodeOutput& out);
    // The retValue of a function routine; null for main and a subroutine.
    const CVariable* FunctionResult(const CRoutine& routine) const;
    // What an end node writes (without the period): the run ends in main, a routine returns.
    std::string EndStatement(const CRoutine& routine);
    void WriteEditFields(const CRoutine& routine, CodeOutput& out);
    // The item a routine that reads a number reads it into.
    void WriteInputItem(const CRoutine& routine, CodeOutput& out);
    std::string RelationText(std::string_view relation, bool negate);
    // The statements that write the hexadecimal digits of a value into a display field.
    std::string HexDigits(const std::string& value, const std::string& field);
    std::string InputStatements(const CRoutine& routine, const COrder& node);
    // The loop at the level; the counter's line one level deeper.
    std::string ForStatement(const COrder& node, int level, const CRoutine& routine);
    // The end of the loop whose end node it is: the body (at its level) closed, the end one
    // level out.
    void WriteLoopEnd(CodeOutput& out, const COrder& node, int bodyLevel);
    std::string JumpStatement(const flow::FlowStatement& jump);
    std::string LabelLine(const COrder& node);
    // The line that starts a paragraph, after a period that ends the open sentence.
    std::string Paragraph(const std::string& name);
    // True when a goto of the routine goes to a node inside a branch or a loop body: COBOL
    // starts no paragraph there, so the routine is then written flat (see flat_).
    bool GotoIntoBlock() const;
    // The paragraphs and tests of a loop written flat, at its head and at its end.
    std::string FlatLoopHead(const COrder& node);
    std::string FlatLoopEnd(const COrder& node, const CRoutine& routine);
    // Notes a statement in the innermost open block (a branch side or a loop body).
    void NoteStatement();
    // Opens a block; closing one that holds no statement writes CONTINUE into it, since
    // COBOL has no empty branch or loop body.
    void OpenBlock();
    void CloseBlock(CodeOutput& out, int level);

private:
    // The words VariableName gives the routine's variables, by routine and text form.
    std::map<std::pair<const CRoutine*, bool>, std::map<std::string, std::string, std::less<>>> words_;
    // WordOf's words, by text form.
    std::array<std::unordered_map<const CVariable*, std::string>, 2> variableWords_;
    // The statements' instructions of the view last asked, by node.
    std::vector<bool> blockHasStatement_;
    // A statement was written since the last period: a paragraph cannot start before the
    // sentence it follows is ended.
    bool sentenceOpen_ = false;
    std::string openProgram_;  // the PROGRAM-ID of the program being written
    // The routine is written flat: branches and loops as tests and GO TO between paragraphs,
    // as C's goto may enter any block.
    bool flat_ = false;
    int branchCount_ = 0;
    std::vector<int> openBranches_;  // the numbers of the branches being written flat
};
