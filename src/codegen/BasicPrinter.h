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
// Octal and hexadecimal numbers are written in decimal, items as the generator renders
// them, blanks kept where they stand. It writes numbers, variable items, signs, groups, the
// four operators and library functions; a tree with anything else is left to the plain
// translation.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/SourcePrinter.h"

class BasicPrinter : public expr::SourcePrinter {
public:
    // An item's BASIC text, the item with its markers given.
    using RenderItem = std::function<std::string(std::string_view item)>;

    BasicPrinter(const expr::ExpressionTree& tree, RenderItem render);

    // Whether every node of the tree is one it writes.
    bool Writes() const;
    // Whether the whole expression is an integer that may be -0 where C has 0.
    bool NegativeZero() const { return facts_[static_cast<std::size_t>(Tree().root)].negativeZero; }

    // The whole part of a value, towards zero, as C cuts a real to an integer.
    static std::string WholePart(std::string_view value);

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
    // The text of an implicit conversion whose operand prints as text.
    std::string Converted(std::int32_t conversion, std::string text) const;
    Argument ArgumentOf(std::int32_t argument) const;
    // The text of a library call, its arguments read.
    std::string CallText(std::int32_t node, std::string_view name, const std::vector<Argument>& arguments) const;

    RenderItem render_;
    std::vector<Facts> facts_;  // by node; children come before their parents
};
