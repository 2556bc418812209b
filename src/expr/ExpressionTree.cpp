/*
 * Writes an expression tree back as text with every node's type attached, for checking what the
 * reader built. Printer recurses over node indices from the root, tagging each node's text with
 * ":" and its TypeName, and takes call arguments from the tree's argument list. TypeName also
 * names the cast in a conversion node.
 */
#include "expr/ExpressionTree.h"

#include <cstdio>

#include "model/CRoutine.h"
#include "model/CVariable.h"

namespace expr {

namespace {

// Negate and Subtract share "-", told apart by the printed shape; nodes that are not operators get
// "?".
const char* OperatorWord(ExprOp op) {
    switch (op) {
    case ExprOp::Negate: return "-";
    case ExprOp::Not: return "!";
    case ExprOp::Add: return "+";
    case ExprOp::Subtract: return "-";
    case ExprOp::Multiply: return "*";
    case ExprOp::Divide: return "/";
    case ExprOp::Remainder: return "%";
    case ExprOp::Less: return "<";
    case ExprOp::Greater: return ">";
    case ExprOp::LessEqual: return "<=";
    case ExprOp::GreaterEqual: return ">=";
    case ExprOp::Equal: return "==";
    case ExprOp::NotEqual: return "!=";
    case ExprOp::And: return "&&";
    case ExprOp::Or: return "||";
    case ExprOp::Assign: return "=";
    default: return "?";
    }
}

// Indexed by the enumerator's value, so the seventeen names must stay in the order of
// LibraryFunction; Random prints as "_random".
const char* FunctionName(LibraryFunction function) {
    static const char* const names[] = {"fabs", "acos", "asin", "atan", "cosh", "sinh", "tanh", "cos", "exp",
                                        "log",  "pow",  "mod",  "_random", "floor", "sin", "sqrt", "tan"};
    return names[static_cast<int>(function)];
}

class Printer {
public:
    explicit Printer(const ExpressionTree& tree) : tree_(tree) {}

    std::string Print(std::int32_t index) const {
        const ExprNode& node = tree_.nodes[static_cast<std::size_t>(index)];
        const std::string type = std::string(":") + TypeName(node.type);
        switch (node.op) {
        case ExprOp::Constant:
            return Constant(node) + type;
        case ExprOp::Variable:
        case ExprOp::Array:
            return node.variable->name + type;
        case ExprOp::Element:
            return node.variable->name + "[" + Print(node.a) + "]" + type;
        case ExprOp::Convert:
            // A conversion prints as a call of its type name and carries no ":" tag, since its
            // type is already the name.
            return std::string(TypeName(node.type)) + "(" + Print(node.a) + ")";
        case ExprOp::Negate:
        case ExprOp::Not:
            return "(" + std::string(OperatorWord(node.op)) + Print(node.a) + ")" + type;
        case ExprOp::Function:
            // Absent arguments print nothing, so a call with neither prints as "_random():double";
            // b is printed only after a comma.
            return std::string(FunctionName(node.function)) + "(" + (node.a >= 0 ? Print(node.a) : "") +
                   (node.b >= 0 ? "," + Print(node.b) : "") + ")" + type;
        case ExprOp::Call: {
            std::string text = node.routine->name + "(";
            for (std::int32_t i = 0; i < node.count; ++i) {
                text += (i > 0 ? "," : "") + Print(tree_.arguments[static_cast<std::size_t>(node.first + i)]);
            }
            return text + ")" + type;
        }
        default:
            // Every binary operator, Assign included, lands here: "(a:int=1:int):int".
            return "(" + Print(node.a) + OperatorWord(node.op) + Print(node.b) + ")" + type;
        }
    }

private:
    static std::string Constant(const ExprNode& node) {
        // Int and Long both print the integer field; only Real uses the double.
        if (node.type != ValueType::Real) {
            return std::to_string(node.integer);
        }
        char text[40];
        // Seventeen significant digits are enough to read the same double back, and 40 bytes hold
        // any such output.
        std::snprintf(text, sizeof text, "%.17g", node.real);
        return text;
    }

    const ExpressionTree& tree_;
};

}  // namespace

const char* TypeName(ValueType type) {
    switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Long: return "long";
    case ValueType::Real: return "double";
    default: return "void";
    }
}

std::string ExpressionTree::Print() const {
    // An unreadable tree returns its error text, which is empty when no error was recorded but no
    // root was set.
    return Readable() ? Printer(*this).Print(root) : error;
}

}  // namespace expr
