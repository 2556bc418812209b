#pragma once
// Expression text as Fortran with C's meaning, printed from the reader's tree:
// - real constants are written in double precision ("2.5d0", "1d3"), as C holds them, and
//   octal and hexadecimal integers in decimal;
// - the arguments of the library functions take the type Fortran wants: dble(...) for the
//   functions of reals, int(...) for mod, whose arguments C converts to int; random is
//   called with "()";
// - variables and routines have the names the generator gives them.
// C's own conversions are left to Fortran's mixed arithmetic, which makes the same ones;
// everything else, blanks included, stays as the learner typed it. Element indexes keep
// their square brackets, which the fixed-form line makes round.

#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/SourcePrinter.h"

class CVariable;

class FortranPrinter : public expr::SourcePrinter {
public:
    using VariableNames = std::unordered_map<const CVariable*, std::string>;

    // names: the Fortran names of the routine's variables.
    FortranPrinter(const expr::ExpressionTree& tree, const VariableNames& names) : SourcePrinter(tree), names_(names) {}

    // Literal text with its real constants in double precision and its octal and
    // hexadecimal integers in decimal.
    static std::string Constants(std::string_view text);

protected:
    std::string LibraryCall(std::int32_t node) const override;
    std::string Number(std::int32_t constant) const override;
    std::string Variable(std::int32_t node) const override;
    std::string RoutineName(std::int32_t call) const override;

private:
    const VariableNames& names_;
};
