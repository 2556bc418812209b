#pragma once
// Expression text as BASIC with C's meaning, printed from the reader's tree so that bwbasic
// computes what C computes:
// - "/" between two integers keeps the whole part of the quotient, as C's integer division
//   does; BASIC divides exactly.
// - The library functions bwbasic lacks are written out as expressions of its own: it cannot
//   call a DEF FN function in the argument of another, so that nested calls would stop it.
//   mod takes two ints in C: a real argument loses its fraction first.
// - C's integer arithmetic has no -0, BASIC's floating point has: a product of 0 and a
//   negative number, or 0 negated, is -0 and prints so. Where such an integer meets a real
//   (C converts the int then) or goes to a real function, "+0" makes it 0; the caller adds
//   it where the integer is stored.
// Octal and hexadecimal numbers are written in decimal, variables under the names the
// generator gives them, an element's index as this printer writes it (or, where it cannot,
// the element as the generator renders it), library functions under their BASIC names,
// blanks kept where they stand. It writes numbers, variable items, signs, groups,
// the four operators and library functions; a tree with anything else is left to the plain
// translation.

#include <string>
#include <string_view>
#include <vector>

#include "expr/SourcePrinter.h"

class CCodeGenBasic;
class CRoutine;

class BasicPrinter : public expr::SourcePrinter {
public:
    // The tree is one of the routine's texts.
    BasicPrinter(const expr::ExpressionTree& tree, CCodeGenBasic& generator, const CRoutine& routine);

    // Whether every node of the tree is one it writes.
    bool Writes() const;
    // Whether the whole expression is an integer that may be -0 where C has 0.
    bool NegativeZero() const { return facts_[static_cast<std::size_t>(Tree().root)].negativeZero; }

    // The whole part of a value, towards zero, as C cuts a real to an integer.
    static std::string WholePart(std::string_view value);
    // An element's index as bwbasic takes it: one that begins with a sign ("-b") is written
    // after a 0 ("0-b"), which bwbasic would stop at.
    static std::string Subscript(std::string index);
    // A library function, named as the catalogue names it, under its BASIC name: the
    // interpreter's own, or the support function written for it.
    static std::string_view FunctionNamed(std::string_view name);

protected:
    std::string Operation(std::int32_t node) const override;
    std::string Conversion(std::int32_t node) const override;
    std::string LibraryCall(std::int32_t node) const override;
    std::string Number(std::int32_t constant) const override;
    std::string Variable(std::int32_t node) const override;
    std::string FunctionName(std::int32_t node) const override;

private:
    // What a node's printed text is.
    struct Facts {
        bool negativeZero = false;    // an integer that may be -0
        bool single = true;           // one operand: a number, a variable, a call, a group
        bool positiveNumber = false;  // a number above 0: a product with it is -0 only where the other factor is
    };
    // An argument of a library function as printed there, with the blanks before the next
    // comma or parenthesis, and its facts.
    struct Argument {
        std::string text;
        Facts facts;
    };

    Facts FactsOf(std::int32_t node) const;
    bool Grouped(const expr::ExprNode& node) const;
    bool Writes(std::int32_t node) const;
    // Whether the blanks of the token list from first to its End hold no line end: bwbasic's
    // blanks are blanks and tabs.
    bool BlanksWritten(std::int32_t first) const;
    // The text of an implicit conversion whose operand prints as text.
    std::string Converted(std::int32_t conversion, std::string text) const;
    Argument ArgumentOf(std::int32_t argument) const;
    // The text of a library call, its arguments read.
    std::string CallText(std::int32_t node, std::string_view name, const std::vector<Argument>& arguments) const;

    CCodeGenBasic& generator_;
    const CRoutine& routine_;
    std::vector<Facts> facts_;  // by node; children come before their parents
};
