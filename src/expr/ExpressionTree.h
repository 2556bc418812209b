#pragma once
// An expression read from expression text with C's meaning: a small tree of typed nodes in
// one array, children named by their index. Variables are resolved to the routine's
// variables and carry their slot (the position among the routine's arguments, then its own
// variables); every conversion C makes implicitly stands in the tree as a node of its own,
// so whoever evaluates it never decides a type.

#include <cstdint>
#include <string>
#include <vector>

class CRoutine;
class CVariable;

namespace expr {

// C's types of the values: int (32 bits), long (64 bits), double; void for a subroutine call.
enum class ValueType : std::uint8_t { Int, Long, Real, Void };

enum class ExprOp : std::uint8_t {
    Constant,  // integer (Int, Long) or real (Real)
    Variable,  // a scalar variable: slot
    Element,   // an array element: slot, index a (Int or Long)
    Array,     // a whole array, only as an argument of a routine call: slot
    Convert,   // a's value converted to the node's type
    Negate,
    Not,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Assign,    // a (a Variable or Element) = b (already of a's type)
    Function,  // a library function: function; arguments a and b
    Call,      // a routine: routine; its arguments are arguments[first .. first + count)
};

// The library functions as the C program calls them.
enum class LibraryFunction : std::uint8_t {
    Fabs, Acos, Asin, Atan, Cosh, Sinh, Tanh, Cos, Exp, Log, Pow, Mod, Random, Floor, Sin, Sqrt, Tan,
};

struct ExprNode {
    ExprOp op = ExprOp::Constant;
    ValueType type = ValueType::Int;
    LibraryFunction function = LibraryFunction::Fabs;
    std::int32_t a = -1;
    std::int32_t b = -1;
    std::int32_t slot = -1;   // Variable, Element, Array
    std::int32_t first = 0;   // Call: first argument in ExpressionTree::arguments
    std::int32_t count = 0;   // Call: number of arguments
    std::int64_t integer = 0;
    double real = 0;
    const CVariable* variable = nullptr;  // Variable, Element, Array
    const CRoutine* routine = nullptr;    // Call
};

struct ExpressionTree {
    std::vector<ExprNode> nodes;
    std::vector<std::int32_t> arguments;  // node indices of call arguments
    std::int32_t root = -1;
    std::string error;  // why the text is not read as C arithmetic; empty when it is

    bool Readable() const { return error.empty() && root >= 0; }
    const ExprNode& Root() const { return nodes[static_cast<std::size_t>(root)]; }
    bool IsLvalue() const { return Readable() && (Root().op == ExprOp::Variable || Root().op == ExprOp::Element); }
    // The tree written back with its types: "(a:int+1:int):int", "double(i:int)",
    // "t[i:int]:int", "sqrt(2.5:double):double"; the error text when it is not readable.
    std::string Print() const;
};

const char* TypeName(ValueType type);

}  // namespace expr
