#pragma once
// Expression text as COBOL arithmetic with C's meaning, printed from the reader's tree: an
// integer divided by an integer keeps no fraction (FUNCTION INTEGER-PART), numbers are
// literals cobc reads with the same value ("2." is 2.0, "0x1F" is 31), variables go by
// their COBOL words and an element a[i] is a(i + 1), as COBOL counts elements from 1. Every
// operator stands between single blanks ("-" without them would be part of a word), a
// sign before its operand with a blank after it, and no other blanks are written.
//
// COBOL computes only part of what C reads: IsArithmetic tells whether the text is within
// it (numbers, variable items, + - * /, parentheses, and one "=" assigning the whole);
// text beyond it is the generator's to render plainly.

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/SourcePrinter.h"

class CCodeGenCobol;
class CRoutine;

class CobolPrinter : public expr::SourcePrinter {
public:
    CobolPrinter(const expr::ExpressionTree& tree, CCodeGenCobol& generator, const CRoutine& routine)
        : SourcePrinter(tree), generator_(generator), routine_(routine) {}

    // The whole text is arithmetic COBOL computes (an element's index may be rendered plainly).
    bool IsArithmetic() const { return IsArithmetic(0, ListEnd(0), Tree().root); }

protected:
    std::string Operation(std::int32_t node) const override;
    std::string Number(std::int32_t constant) const override;
    std::string Variable(std::int32_t node) const override;
    std::string_view Blanks(std::int32_t token) const override;

private:
    // The tokens from first to end (exclusive), whose expression is root, are arithmetic
    // COBOL computes.
    bool IsArithmetic(std::int32_t first, std::int32_t end, std::int32_t root) const;
    // The End token of the token list from first.
    std::int32_t ListEnd(std::int32_t first) const;
    // An operator or a sign: + - * / =.
    bool IsOperator(std::int32_t token) const;
    // An operator between two operands, written with a blank on both sides; a sign has
    // one after it only.
    bool IsBinaryOperator(std::int32_t token) const;
    // The token is the last of an operand: an operator after it has two operands.
    bool EndsOperand(std::int32_t token) const;
    // An element item's index as typed, unescaped.
    std::string_view IndexText(std::int32_t element) const;

    CCodeGenCobol& generator_;
    const CRoutine& routine_;
};
