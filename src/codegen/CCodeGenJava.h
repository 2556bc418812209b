#pragma once
// The Java generator: the program as one class of static methods, one per routine, with
// the support methods the program needs (remainder, formatted reals, keyboard input) after
// them. Java has no goto, so a program that jumps to a chosen place is refused when the
// generator is made, with a message to the learner, and nothing is written.

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "codegen/CCodeGen.h"

class CCodeGenJava : public CCodeGen {
public:
    CCodeGenJava(CTamar2Doc& document, Host& host);

    // The text as JavaPrinter prints it from the reader's tree: variables under the names
    // Java takes, function items as calls of Math (the remainder stays the class's own mod).
    std::string RenderExpression(const CRoutine& routine, std::string_view text) override;
    void WritePrologue(CodeOutput& out) override;
    void WriteLibrary(CodeOutput& out) override;
    std::string CommentLine(std::string_view text) override;
    void WriteRoutineHead(const CRoutine& routine, CodeOutput& out) override;
    std::string ReturnStatement(const CRoutine& routine) override;

    // The class name: the program name made a Java identifier, as variable names are.
    std::string ClassName() const;
    // An assignment's text in Java, converted to the target's type when the right side
    // may be real.
    std::string AssignmentText(const CRoutine& routine, std::string_view text);
    // The argument of println for a display text.
    std::string DisplayConcatenation(const CRoutine& routine, std::string_view text);

    // The names the class gives the routine's method and the variable: the learner's made a
    // Java identifier; a method is not named as a support method; no two methods, nor two
    // variables of a routine, have the same name.
    const std::string& NameOf(const CRoutine& routine) const;
    const std::string& NameOf(const CVariable& variable) const;

protected:
    void PrintStatement(CodeOutput& out, const flow::FlowStatement& statement, int level) override;
    void PrintElse(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintBranchEnd(CodeOutput& out, const flow::FlowStatement& branch, int level) override;
    void PrintLoopEnd(CodeOutput& out, const flow::FlowStatement& loop, int level) override;

private:
    void RefuseGotos();
    // Writes a line at the indent: the pieces one after another, then a line end.
    void WriteLine(CodeOutput& out, std::initializer_list<std::string_view> pieces);
    void NameEverything();
    // Writes comment text as comment lines: "//" before each of its lines.
    void WriteLineComments(CodeOutput& out, std::string_view text);
    std::string JavaArguments(const CRoutine& routine) const;
    void WriteDeclarations(CodeOutput& out);
    void WriteSupportHeading(CodeOutput& out);
    void WriteRemainder(CodeOutput& out);
    void WriteRealFormatter(CodeOutput& out);
    void WriteReadFunctions(CodeOutput& out);
    // The variable a text names when it is nothing but one scalar variable's item, as most
    // texts a statement prints are (an index, an input's target, a relation's left side):
    // its name is printed without reading the text.
    const CVariable* LoneVariable(const CRoutine& routine, std::string_view text) const;
    // What goes before a real right side assigned to a variable of the type: "(int)(" or
    // "(long)(" for an integer, nothing for another type.
    static std::string_view RealCast(int type);
    // True when C may give a real for text the reader cannot read: a number or other literal
    // text with a point, a real variable or element, or a library function other than mod.
    static bool MayGiveReal(const CRoutine& routine, std::string_view text);
    // An assignment the reader cannot read, its "=" at equals, rendered with the cast.
    std::string RenderedAssignment(const CRoutine& routine, std::string_view text, std::size_t equals);
    // What a variable item of a display (without its opening marker) becomes: the value,
    // formatted as printf would.
    std::string DisplayItem(const CRoutine& routine, std::string_view item);
    // Direct code as typed, but for the routine's variables and the routines it calls,
    // named outside literals, which take their Java names.
    std::string DirectText(const CRoutine& routine, std::string_view text) const;
    // Direct code that assigns to an integer variable of the routine ("x = half(x)") with
    // its right side converted, as C converts a real there without a word.
    std::string ConvertedDirectAssignment(const CRoutine& routine, const std::string& text) const;
    // Writes the prompt's line and the read into the target.
    void WriteInput(CodeOutput& out, const CRoutine& routine, const COrder& node);
    // Writes the for head at the level; the counter's line one level deeper.
    void WriteFor(CodeOutput& out, const COrder& node, int level, const CRoutine& routine);
    std::string LoopCondition(const COrder& node);
    // The end of the loop whose end node it is, at the level.
    std::string LoopEndStatement(const COrder& node, int level);
    // break, continue or return, guarded where javac would take the code after it for
    // unreachable.
    void WriteAbrupt(CodeOutput& out, const COrder& node, std::string_view statement);

    bool usesRealFormat_ = false;  // some display shows a real (formatted as printf does)
    bool renamedAny_ = false;      // some routine or variable has a Java name of its own
    std::unordered_map<const CRoutine*, std::string> routineNames_;
    std::unordered_map<const CVariable*, std::string> variableNames_;
    // Each routine's variables by their Java names (views of variableNames_), which differ
    // within a routine.
    std::unordered_map<const CRoutine*, std::unordered_map<std::string_view, const CVariable*>> variablesByName_;
};
