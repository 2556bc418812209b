#pragma once
// The C generator: the program as one self-contained C source (standard headers, the
// support functions the program needs, one function per routine, one statement per
// instruction). It writes sources the learner asks for (".c") and the run file the runner
// compiles and runs.

#include <string>
#include <string_view>

#include "codegen/CCodeGen.h"

class CCodeGenC : public CCodeGen {
public:
    CCodeGenC(CTamar2Doc& document, Host& host);

    // Function items as C calls them: abs as fabs (the catalogue's is that of a real),
    // random as the support function " _random()".
    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    void WriteLibrary(CodeOutput& out) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;
    COrder* EmitNodes(CodeOutput& out, COrder* node, int level, const CRoutine& routine) override;
    std::string ReturnStatement(const CRoutine& routine) override;

    // An assignment's text in C: items rendered, library functions under their C names.
    std::string AssignmentText(const CRoutine& routine, std::string_view text);
    // The printf statement of a display text, without indent.
    std::string DisplayStatement(const CRoutine& routine, std::string_view text);

protected:
    void EmitNode(CodeOutput& out, COrder& node, int& level, const CRoutine& routine) override;
    void EmitElse(CodeOutput& out, const COrderIf& branch, int level) override;
    void EmitBranchEnd(CodeOutput& out, const COrderIf& branch, int level) override;

private:
    // indent, the statement, ";" and a line feed.
    void WriteStatement(CodeOutput& out, std::string_view statement);
    // indent, the keyword with its opening parenthesis, the condition and ") {".
    void WriteHead(CodeOutput& out, std::string_view keyword, std::string_view condition);
    void WriteDeclarations(CodeOutput& out, bool& hasArrays);
    void WriteArrayInitialisation(CodeOutput& out);
    void WriteReadFunctions(CodeOutput& out);
    std::string InputStatements(const CRoutine& routine, const COrder& node);
    std::string ReadStatement(const CRoutine& routine, const COrder& node);
    std::string ForStatement(const COrder& node, int& level, const CRoutine& routine);
    std::string LoopEndStatement(const COrder& node, int& level);
    std::string JumpStatement(const COrder& node);

    // What a variable item of a display becomes: printf's argument and its conversion.
    struct DisplayItem {
        std::string argument;
        std::string conversion;
    };
    RenderCache<DisplayItem> displayItems_;
    RenderCache<const CVariable*> inputVariables_;  // by the name an input's target renders to
    RenderCache<std::string> renderings_;
};
