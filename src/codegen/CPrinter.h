#pragma once
// Expression text as the C generator writes it: variable items under the names the program
// gives them in C, abs as fabs (C's abs takes an int), random as the support function
// " _random()", and every floor call in an element's index cut to an int, since C's floor
// gives a double, which no array takes as its subscript. Everything else, blanks and the
// words of literal text included, stays as typed.

#include <string>

#include "codegen/ItemPrinter.h"

class CCodeGenC;

class CPrinter : public ItemPrinter {
public:
    CPrinter(const expr::ExpressionTree& tree, const CCodeGenC& generator) : ItemPrinter(tree), generator_(generator) {}

    const std::string& VariableName(const CVariable& variable) const override;
    void AppendFunction(std::string& out, std::string_view name) const override;
    // "(int)" before every "floor(" of the index that is neither part of a longer name nor
    // cast already.
    void CutIndex(std::string& out, std::size_t index) const override;

private:
    const CCodeGenC& generator_;
};
