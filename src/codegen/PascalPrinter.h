#pragma once
// Expression text as Pascal with C's meaning, printed from the reader's tree where C and
// Pascal differ: an integer divided by an integer is an integer ("div"), a real that C
// converts to an integer without a cast is cut ("trunc"), numbers Pascal does not read
// (".5", "2.", octal, hexadecimal) are completed or written in decimal, and names are the
// ones the program gives the variables, routines and library functions. Everything else,
// blanks included, stays as the learner typed it.

#include <string>
#include <string_view>

#include "expr/SourcePrinter.h"

class CCodeGenPascal;

class PascalPrinter : public expr::SourcePrinter {
public:
    PascalPrinter(const expr::ExpressionTree& tree, const CCodeGenPascal& generator)
        : SourcePrinter(tree), generator_(generator) {}

    // A catalogue function's name in Pascal.
    static std::string_view PascalFunction(std::string_view name);

protected:
    std::string Operation(std::int32_t node) const override;
    std::string Conversion(std::int32_t node) const override;
    std::string Number(std::int32_t constant) const override;
    std::string Variable(std::int32_t node) const override;
    std::string FunctionName(std::int32_t node) const override;
    std::string RoutineName(std::int32_t call) const override;

private:
    const CCodeGenPascal& generator_;
};
