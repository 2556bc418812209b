/*
 * Prints an expression tree as bwbasic text that keeps C's meaning. The constructor fills facts_
 * in node order, and each node's Facts are built from its children's entries already stored.
 * Writes must hold before printing: no blank holds a line end and every node is of a printable
 * kind. The overrides then cut integer quotients through WholePart, wrap conversions in Converted,
 * and spell library calls out in CallText. They also give octal and hex constants in decimal and
 * name variables through the generator. Facts.single decides where an operand needs parentheses,
 * and negativeZero decides where "+0" is added.
 */
#include "codegen/BasicPrinter.h"

#include <algorithm>
#include <array>

#include "codegen/CCodeGenBasic.h"
#include "codegen/IntegerLiterals.h"

namespace {

using expr::ExprNode;
using expr::ExprOp;
using expr::ValueType;

// The text of a value without the blanks around it.
std::string_view Trimmed(std::string_view text) {
    // Text that is all blanks gives an empty view; for example, "  a+b " gives "a+b".
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

bool IsInteger(const ExprNode& node) {
    // Every type other than Real counts as an integer here.
    return node.type != ValueType::Real;
}

}  // namespace

BasicPrinter::BasicPrinter(const expr::ExpressionTree& tree, CCodeGenBasic& generator, const CRoutine& routine)
    : SourcePrinter(tree), generator_(generator), routine_(routine) {
    // FactsOf reads facts_ of a node's children, so this loop works only because every child's
    // index is below its parent's.
    facts_.reserve(tree.nodes.size());
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        facts_.push_back(FactsOf(static_cast<std::int32_t>(i)));
    }
}

// C's conversion to int, and so its quotient of two integers: the whole part, toward zero.
// bwbasic has no FIX, and a DEF FN function cannot stand in the argument of another, so the
// value goes through MKI$, which stores it as a C int, and back through CVI; unlike
// SGN(p)*INT(ABS(p)) this names the value once and never gives -0.
std::string BasicPrinter::WholePart(std::string_view value) {
    // For "-7/2", BASIC computes -3.5 and this gives back -3, where INT would give -4.
    return "CVI(MKI$(" + std::string(value) + "))";
}

// Only the first non-blank character is checked, and the blanks before it stay. For example, " -b"
// becomes " 0-b" and "+1" becomes "0+1".
std::string BasicPrinter::Subscript(std::string index) {
    const std::size_t first = index.find_first_not_of(" \t");
    if (first != std::string::npos && (index[first] == '-' || index[first] == '+')) {
        index.insert(first, "0");
    }
    return index;
}

std::string_view BasicPrinter::FunctionNamed(std::string_view name) {
    struct Renamed {
        std::string_view name;
        std::string_view basic;
    };
    // A name not in the table is returned as the catalogue names it. random already carries its
    // argument, which is why LibraryCall prints a call with no arguments by the plain walk.
    static constexpr std::array<Renamed, 11> renamed = {{
        {"sqrt", "SQR"},
        {"pow", "FNPOW"},
        {"floor", "INT"},
        {"random", "RND(1)"},
        {"mod", "FNMOD"},
        {"tanh", "FNTANH"},
        {"atan", "ATN"},
        {"asin", "FNASIN"},
        {"acos", "FNACOS"},
        {"sinh", "FNSINH"},
        {"cosh", "FNCOSH"},
    }};
    for (const Renamed& function : renamed) {
        if (function.name == name) {
            return function.basic;
        }
    }
    return name;
}

bool BasicPrinter::Writes() const {
    // The scan starts at token 0, so a line end in the blanks anywhere in the expression refuses
    // the whole tree.
    return BlanksWritten(0) && Writes(Tree().root);
}

bool BasicPrinter::BlanksWritten(std::int32_t first) const {
    for (std::int32_t at = first; Tree().Token(at).kind != expr::TokenKind::End; ++at) {
        if (Tree().Blanks(Tree().Token(at)).find_first_of("\r\n") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool BasicPrinter::Writes(std::int32_t index) const {
    const ExprNode& node = Node(index);
    switch (node.op) {
    case ExprOp::Constant: {
        // A constant is accepted when OctalOrHexLength covers its whole spelling, or when the
        // spelling has only digits and dots. Any other character refuses it.
        const std::string_view number = Spelling(node.token);
        return codegen::OctalOrHexLength(number) == number.size() ||
               number.find_first_not_of("0123456789.") == std::string_view::npos;
    }
    case ExprOp::Variable:
    case ExprOp::Element:
        // The generator renders the item, its index included.
        return Tree().Token(node.token).kind == expr::TokenKind::Item;
    case ExprOp::Convert:
        return IsImplicit(index) && Writes(node.a);
    case ExprOp::Negate:
    case ExprOp::Add:
    case ExprOp::Subtract:
    case ExprOp::Multiply:
    case ExprOp::Divide:
    case ExprOp::Function:
        // A missing child has an index below 0, such as a one-argument function's second; it
        // counts as written. A Call falls to default and is refused.
        return (node.a < 0 || Writes(node.a)) && (node.b < 0 || Writes(node.b));
    default:
        return false;
    }
}

BasicPrinter::Facts BasicPrinter::FactsOf(std::int32_t index) const {
    const ExprNode& node = Node(index);
    const auto of = [this](std::int32_t child) { return facts_[static_cast<std::size_t>(child)]; };
    const bool integer = IsInteger(node);
    Facts facts;
    switch (node.op) {
    case ExprOp::Constant:
        // Any nonzero constant counts as positive, because a minus before it is its own Negate
        // node.
        facts.positiveNumber = integer ? node.integer != 0 : node.real != 0;
        break;
    case ExprOp::Negate:
        // "-5" cannot be -0, but "-n" can, when n is 0.
        facts.negativeZero = integer && !of(node.a).positiveNumber;
        facts.single = false;
        break;
    case ExprOp::Add:
        // The sum is -0 only when both sides may be: -0 + -0 is -0, while -0 + 0 is 0.
        facts.negativeZero = integer && of(node.a).negativeZero && of(node.b).negativeZero;
        facts.single = false;
        break;
    case ExprOp::Subtract:
        facts.negativeZero = integer && of(node.a).negativeZero && !of(node.b).positiveNumber;  // -0 - 0 is -0
        facts.single = false;
        break;
    case ExprOp::Multiply:
        // In "3*n", the 3 is known positive, so the product is -0 only if n may be. In "n*m",
        // neither factor is known, so n = 0 and m = -3 could give -0.
        facts.negativeZero = integer && (of(node.a).negativeZero || of(node.b).negativeZero ||
                                         (!of(node.a).positiveNumber && !of(node.b).positiveNumber));
        facts.single = false;
        break;
    case ExprOp::Divide:
        // The quotient prints as one WholePart call, which never gives -0.
        facts.single = integer;  // the whole part of the quotient
        break;
    case ExprOp::Convert:
        // The operand's own text and facts, unless the conversion wraps it (Converted).
        if (!IsInteger(Node(node.a)) && integer) {
            // For a real that becomes an integer, the default Facts apply, because Converted wraps
            // the text in WholePart. Both returns skip the parenthesis check below.
            return facts;
        }
        facts = of(node.a);
        // "(…+0)" clears the -0 and is one group, so the real keeps neither flag.
        if (!integer && facts.negativeZero) {
            facts.negativeZero = false;
            facts.single = true;
        }
        return facts;
    case ExprOp::Function:
        // The remainder is -0 where its first argument is: -0 - 0 is -0.
        facts.negativeZero = node.function == expr::LibraryFunction::Mod && of(node.a).negativeZero;
        break;
    default:
        break;
    }
    // Parentheses around the node make it one operand; a "+" before it makes it none.
    const std::int32_t firstChild = node.op == ExprOp::Call || IsElementItem(index) ? -1 : node.a;
    // For "(a-b)", the first token "(" is neither the operator token nor a's first token, so the
    // subtraction counts as single.
    const bool ownFirst = node.firstToken != node.token && (firstChild < 0 || Node(firstChild).firstToken != node.firstToken);
    if (ownFirst) {
        facts.single = Spelling(node.firstToken) == "(";
    }
    return facts;
}

std::string BasicPrinter::Operation(std::int32_t index) const {
    const ExprNode& node = Node(index);
    // Only integer division is rewritten. For "(7/2)", the "(" and ")" stay outside, giving
    // "(CVI(MKI$(7/2)))", and the operator keeps its blanks inside.
    if (node.op != ExprOp::Divide || !IsInteger(node)) {
        return Walk(index);
    }
    const ExprNode& left = Node(node.a);
    const ExprNode& right = Node(node.b);
    return Tokens(index, node.firstToken, left.firstToken) +
           WholePart(Print(node.a) + Tokens(index, left.lastToken + 1, right.firstToken) + Print(node.b)) +
           Tokens(index, right.lastToken + 1, node.lastToken + 1);
}

std::string BasicPrinter::Conversion(std::int32_t node) const {
    return Converted(node, Walk(node));
}

std::string BasicPrinter::Converted(std::int32_t conversion, std::string text) const {
    const ExprNode& node = Node(conversion);
    const ExprNode& operand = Node(node.a);
    // For example, the real "x*2" stored into an int becomes "CVI(MKI$(x*2))". An integer "n*m"
    // meeting a real becomes "(n*m+0)", because under IEEE arithmetic -0 + 0 is +0.
    if (!IsInteger(operand) && IsInteger(node)) {
        return WholePart(Trimmed(text));
    }
    if (!IsInteger(node) && IsInteger(operand) && facts_[static_cast<std::size_t>(node.a)].negativeZero) {
        return "(" + text + "+0)";
    }
    return text;
}

BasicPrinter::Argument BasicPrinter::ArgumentOf(std::int32_t argument) const {
    const ExprNode& node = Node(argument);
    // The blanks before the comma or the closing parenthesis go with the argument.
    const std::string_view trailing = Tree().Blanks(Tree().Token(node.lastToken + 1));
    const Facts facts = facts_[static_cast<std::size_t>(argument)];
    if (node.op == ExprOp::Convert) {
        // The operand is printed with its trailing blanks before Converted wraps it, so the blanks
        // go inside the wrapping or are trimmed by WholePart.
        return {Converted(argument, Print(node.a).append(trailing)), facts};
    }
    return {Print(argument).append(trailing), facts};
}

std::string BasicPrinter::LibraryCall(std::int32_t index) const {
    const ExprNode& node = Node(index);
    // random has no arguments, and FunctionName already gives it as "RND(1)".
    if (node.a < 0) {
        return Walk(index);  // random takes no arguments
    }
    std::vector<Argument> arguments;
    for (const std::int32_t argument : {node.a, node.b}) {
        if (argument >= 0) {
            arguments.push_back(ArgumentOf(argument));
        }
    }
    // close is the closing parenthesis after the last argument. The tokens after it, up to the
    // node's last token, follow the call text.
    const std::int32_t close = Node(arguments.size() > 1 ? node.b : node.a).lastToken + 1;
    return Tokens(index, node.firstToken, node.token) + std::string(Tree().Blanks(Tree().Token(node.token))) +
           CallText(index, SourcePrinter::FunctionName(index), arguments) + Tokens(index, close + 1, node.lastToken + 1);
}

std::string BasicPrinter::CallText(std::int32_t node, std::string_view name, const std::vector<Argument>& arguments) const {
    // An argument as one operand of an operator.
    const auto operand = [&arguments](std::size_t i) {
        // Arguments are trimmed and put in parentheses unless single, so "-2" becomes "(-2)".
        const std::string text(Trimmed(arguments[i].text));
        return arguments[i].facts.single ? text : "(" + text + ")";
    };
    if (name == "mod") {
        // a-b*(a/b toward zero), not MOD, which bwbasic misreads inside an array's subscript.
        const std::string a = operand(0);
        const std::string b = operand(1);
        // For mod(7, -2), this gives "(7-(-2)*CVI(MKI$(7/(-2))))", which is 7 - (-2)*(-3) = 1, as
        // C's 7 % -2 is.
        return "(" + a + "-" + b + "*" + WholePart(a + "/" + b) + ")";
    }
    if (name == "pow") {
        return "(" + operand(0) + "^" + operand(1) + ")";
    }
    const std::string p = operand(0);
    // This is asin from the identity 2*atan(p/(1+sqrt(1-p²))). The acos branch subtracts it from
    // 2*ATN(1), which is π/2.
    const std::string asin = "2*ATN(" + p + "/(1+SQR(1-" + p + "^2)))";
    if (name == "tanh") {
        // This is tanh(p) written as 1 - 2/(e^(2p)+1), using EXP only.
        return "(1-2/(EXP(2*" + p + ")+1))";
    }
    if (name == "sinh") {
        return "((EXP(" + p + ")-EXP(-" + p + "))/2)";
    }
    if (name == "cosh") {
        return "((EXP(" + p + ")+EXP(-" + p + "))/2)";
    }
    if (name == "asin") {
        return "(" + asin + ")";
    }
    if (name == "acos") {
        return "(2*ATN(1)-" + asin + ")";
    }
    // Any other function is printed as its BASIC name, then the blanks after the name token, then
    // the arguments as printed, each with its trailing blanks, joined by commas.
    std::string text = FunctionName(node) + std::string(Tree().Blanks(Tree().Token(Node(node).token + 1))) + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i == 0 ? "" : ",") + arguments[i].text;
    }
    return text + ")";
}

std::string BasicPrinter::Number(std::int32_t constant) const {
    const std::string number = SourcePrinter::Number(constant);
    // For example, a spelling such as "0x10" comes out as "16", while "2.5" stays as it is.
    return codegen::OctalOrHexLength(number) == number.size() ? codegen::DecimalOf(number) : number;
}

std::string BasicPrinter::Variable(std::int32_t node) const {
    const ExprNode& variable = Node(node);
    const std::string& name = generator_.VariableName(routine_, *variable.variable);
    // A plain variable is just the generator's name; only an element item needs its index.
    if (!IsElementItem(node)) {
        return name;
    }
    // If the index's blanks hold a line end or the index is not writable, the generator renders
    // the whole element from its spelling instead.
    if (!BlanksWritten(Tree().Token(variable.token).inner) || !Writes(variable.a)) {
        return generator_.PlainElement(routine_, Spelling(variable.token));
    }
    return name + "[" + Subscript(Index(node)) + "]";
}

std::string BasicPrinter::FunctionName(std::int32_t node) const {
    return std::string(FunctionNamed(SourcePrinter::FunctionName(node)));
}
