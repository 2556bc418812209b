#pragma once
// An expression read from expression text with C's meaning: a small tree of typed nodes in
// one array, children named by their index. Variables are resolved to the routine's
// variables and carry their slot (the position among the routine's arguments, then its own
// variables); every conversion C makes implicitly stands in the tree as a node of its own,
// so whoever evaluates it never decides a type.
//
// The tree also keeps the text it was read from: its tokens, each with the blanks before
// it, and for each node the tokens it spans, so that a printer can give the text back as
// the learner typed it, or rewrite parts of it (see SourcePrinter).

#include <cstdint>
#include <string>
#include <string_view>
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

enum class TokenKind : std::uint8_t { End, Number, Name, Punct, Item };

// A token of the source: the blanks before it run from start to text, its spelling from
// text to end (an item with its markers). The text and each element item's index have a
// token list of their own, closed by an End token that holds the blanks after the last.
struct SourceToken {
    TokenKind kind = TokenKind::End;
    std::uint32_t start = 0;
    std::uint32_t text = 0;
    std::uint32_t end = 0;
    std::int32_t inner = -1;  // an array element item: the first token of its index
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
    // The tokens the node spans, the parentheses of a group around it, a unary "+" or a
    // cast that changes nothing before it included. An implicit conversion spans its
    // operand's tokens; an element item spans the item alone (its index has its own list).
    std::int32_t firstToken = -1;
    std::int32_t lastToken = -1;
    // The node's own token: a number, a name, an item, a routine's name, an operator; -1
    // for a conversion.
    std::int32_t token = -1;
};

struct ExpressionTree {
    std::vector<ExprNode> nodes;
    std::vector<std::int32_t> arguments;  // node indices of call arguments
    std::int32_t root = -1;
    std::string source;  // the text read, then each element item's unescaped index
    std::vector<SourceToken> tokens;
    std::string error;  // why the text is not read as C arithmetic; empty when it is

    bool Readable() const { return error.empty() && root >= 0; }
    const ExprNode& Root() const { return nodes[static_cast<std::size_t>(root)]; }
    bool IsLvalue() const { return Readable() && (Root().op == ExprOp::Variable || Root().op == ExprOp::Element); }
    // The tree written back with its types: "(a:int+1:int):int", "double(i:int)",
    // "t[i:int]:int", "sqrt(2.5:double):double"; the error text when it is not readable.
    std::string Print() const;

    const ExprNode& Node(std::int32_t index) const { return nodes[static_cast<std::size_t>(index)]; }
    const SourceToken& Token(std::int32_t index) const { return tokens[static_cast<std::size_t>(index)]; }
    std::string_view Spelling(const SourceToken& token) const {
        return std::string_view(source).substr(token.text, token.end - token.text);
    }
    std::string_view Blanks(const SourceToken& token) const {
        return std::string_view(source).substr(token.start, token.text - token.start);
    }
};

const char* TypeName(ValueType type);

}  // namespace expr
