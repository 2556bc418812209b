#pragma once
// Rendering of expression text against one routine's variables. Expression text is a
// plain string in which variables, library functions and boolean constants are embedded as
// items: "&%", a kind letter, a payload and a closing "&%":
//   variable  "&%v" id "|" [ "!&" escaped index "&!" ] [ format ] "&%"
//   function  "&%f" name "&%"
//   boolean   "&%bt&%" (true) or "&%bf&%" (false)
// Everything outside items is literal. Variables are named by the identifier the routine
// issued, so a rename changes every rendering and a deleted variable shows as an error.
//
// Rendering never fails: a malformed or unresolvable item renders as an inline error text
// ("!error!", "(?]", "(not value)", "!Field error!", "!No such value!", "!array error!",
// "(not func)", "(f.e. func)", "(not bool)", "(f.e. bool)", "/error!", "/error!) ",
// "c/error!) ") that then shows in the chart or the generated file.
//
// The chart, the dialogs and the generators render through this class; a generator that
// writes items in its own way derives from it and overrides the rendering operations.
// Results are CP932 like every model text.

#include <string>
#include <string_view>

class CRoutine;
class CVariable;

// Modes of RenderText and RenderVariable.
enum RenderMode : int {
    RENDER_PLAIN = 0,        // the name; an array element with its rendered index
    RENDER_DESCRIBED = 1,    // "(" name and a description of the display format ")"
    RENDER_TYPED = 2,        // "(" type word ":" name and the description ")"
    RENDER_CONVERSION = -1,  // the printf conversion of the item (display statements)
    RENDER_FORMAT = -2,      // the stored format suffix: letter, digit and closing marker
};

class ExpressionRenderer {
public:
    explicit ExpressionRenderer(const CRoutine& routine) : routine_(routine) {}
    virtual ~ExpressionRenderer() = default;

    // The plain rendering: RenderText(text, RENDER_PLAIN).
    virtual std::string Render(std::string_view text) const;
    // Literal text copied, every item replaced by its rendering; variables in the mode.
    // An item without its closing marker, or an empty one, ends the result with "!error!".
    virtual std::string RenderText(std::string_view text, int mode) const;
    // One variable item, with or without its opening "&%"; any other mode is plain.
    virtual std::string RenderVariable(std::string_view item, int mode) const;
    // A function item's name; enclosed in "(" and ")" when paren is set.
    virtual std::string RenderFunction(std::string_view item, bool paren) const;
    // "true" or "false" (empty for another payload); enclosed when paren is set.
    virtual std::string RenderBoolean(std::string_view item, bool paren) const;

    // One relation of a condition as the chart shows it: left operand, the relation's
    // symbol, right operand; or, with Japanese conditions, left " が " right and the
    // relation's phrase. A text it cannot read renders "??".
    std::string RenderRelation(std::string_view relation) const;
    // Whether conditions are shown as Japanese phrases: the document's view option;
    // symbols for a routine outside a document.
    bool JapaneseConditions() const;

    // The type code of the variable with that identifier, or -1 when neither the
    // routine's own variables nor its arguments hold it.
    int VariableType(std::string_view id) const;
    // The scalar type of a variable item ("v" id "|" ...): an array's element type; -1 for
    // other items and unknown variables.
    int ItemType(std::string_view item) const;
    // The variable with that identifier: own variables first, then arguments.
    const CVariable* FindVariable(std::string_view id) const;

    const CRoutine& Routine() const { return routine_; }

private:
    std::string RenderItem(std::string_view item, int mode) const;
    // Moves the array part "!&" index "&!" from the front of suffix into name as
    // "[" rendered index "]"; false when the part is malformed.
    bool TakeIndex(std::string_view& suffix, std::string& name) const;

    const CRoutine& routine_;
};
