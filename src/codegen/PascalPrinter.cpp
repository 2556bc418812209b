/*
 * Overrides SourcePrinter's hooks for single nodes so that the walk over the reader's tree prints
 * Pascal. Division, conversion and number literals are rewritten where the languages differ, and
 * names are mapped through the generator or the renaming table. Every other case falls back to
 * Walk or to the base printer.
 */
#include "codegen/PascalPrinter.h"

#include <array>
#include <utility>

#include "codegen/CCodeGenPascal.h"
#include "codegen/IntegerLiterals.h"
#include "model/CVariable.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string WithoutBlanks(const std::string& text) {
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
}

}  // namespace

std::string_view PascalPrinter::PascalFunction(std::string_view name) {
    // mod is a reserved word, so its support function has a name of its own.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> renamed = {{
        {"acos", "arccos"},
        {"asin", "arcsin"},
        {"atan", "arctan"},
        {"log", "ln"},
        {"mod", "modulo"},
    }};
    // A linear search over five pairs. A name not listed passes through unchanged, so sin stays
    // sin, while log gives ln.
    for (const auto& [from, to] : renamed) {
        if (from == name) {
            return to;
        }
    }
    return name;
}

std::string PascalPrinter::Operation(std::int32_t node) const {
    const expr::ExprNode& division = Node(node);
    // Only an integer division is rewritten; a real division keeps its "/" through Walk.
    if (division.op != expr::ExprOp::Divide || division.type == expr::ValueType::Real) {
        return Walk(node);
    }
    // C divides integers as integers.
    const expr::ExprNode& left = Node(division.a);
    const expr::ExprNode& right = Node(division.b);
    // The tokens before the left operand and after the right one are kept, such as parentheses
    // that belong to the division. The right operand's leading blanks are dropped so that " div "
    // is not followed by more blanks.
    return Tokens(node, division.firstToken, left.firstToken) + Print(division.a) + " div " +
           WithoutBlanks(Print(division.b)) + Tokens(node, right.lastToken + 1, division.lastToken + 1);
}

std::string PascalPrinter::Conversion(std::int32_t node) const {
    const expr::ExprNode& conversion = Node(node);
    // Only an implicit conversion from a real to a type that is not real is cut. An explicit cast
    // prints as Walk gives it.
    const bool cut = IsImplicit(node) && Node(conversion.a).type == expr::ValueType::Real &&
                     conversion.type != expr::ValueType::Real;
    return cut ? "trunc(" + Walk(node) + ")" : Walk(node);
}

std::string PascalPrinter::Number(std::int32_t constant) const {
    std::string number = SourcePrinter::Number(constant);
    if (codegen::OctalOrHexLength(number) == number.size()) {
        return codegen::DecimalOf(number);
    }
    // A point with no digit after it gets a 0, and a leading point gets a 0 before it. So "2."
    // gives "2.0", ".5" gives "0.5" and "2.e3" gives "2.0e3".
    if (const std::size_t point = number.find('.'); point != std::string::npos) {
        if (point + 1 == number.size() || !IsDigit(number[point + 1])) {
            number.insert(point + 1, "0");
        }
        if (point == 0) {
            number.insert(0, "0");
        }
    }
    return number;
}

std::string PascalPrinter::Variable(std::int32_t node) const {
    const std::string name = generator_.NameOf(*Node(node).variable);
    return IsElementItem(node) ? name + "[" + Index(node) + "]" : name;
}

std::string PascalPrinter::FunctionName(std::int32_t node) const {
    return std::string(PascalFunction(SourcePrinter::FunctionName(node)));
}

std::string PascalPrinter::RoutineName(std::int32_t call) const {
    return CCodeGenPascal::PascalName(SourcePrinter::RoutineName(call));
}
