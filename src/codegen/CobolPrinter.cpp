/*
 * Prints the reader's tree as COBOL arithmetic by overriding the base printer's hooks for
 * division, numbers, variables and blanks; every other part of the walk is the base printer's. The
 * generator gives each variable its COBOL word and renders any index that is not arithmetic.
 * IsArithmetic and its helpers classify raw tokens rather than nodes, so suffixes and items are
 * judged as typed.
 */
#include "codegen/CobolPrinter.h"

#include "codegen/CCodeGenCobol.h"
#include "codegen/CobolNumbers.h"
#include "expr/ExpressionText.h"
#include "model/CVariable.h"

namespace {

constexpr std::string_view kOperators = "+-*/=";
constexpr std::string_view kArithmeticPuncts = "+-*/=()";
constexpr std::string_view kVariableItem = "&%v";

}  // namespace

std::string CobolPrinter::Operation(std::int32_t node) const {
    const expr::ExprNode& division = Node(node);
    // Only a quotient whose type is not real is cut: "7 / 2" of two ints prints as FUNCTION
    // INTEGER-PART(7 / 2), which is 3 as in C.
    if (division.op != expr::ExprOp::Divide || division.type == expr::ValueType::Real) {
        return Walk(node);
    }
    // C divides integers as integers. The parentheses of a group around the quotient stay
    // outside the function, and so do the blanks before it.
    const expr::ExprNode& left = Node(division.a);
    const expr::ExprNode& right = Node(division.b);
    // group holds the opening parentheses between the division's first token and its left
    // operand's: "(a / b)" becomes "(FUNCTION INTEGER-PART(a / b))", the closing one coming from
    // the last Tokens call.
    const std::string group = Tokens(node, division.firstToken, left.firstToken);
    // Without a group, the blank the left operand would start with goes before FUNCTION and is cut
    // from the printed operand by its length.
    const std::string_view lead = group.empty() ? Blanks(left.firstToken) : std::string_view();
    return group + std::string(lead) + "FUNCTION INTEGER-PART(" + Print(division.a).substr(lead.size()) +
           Tokens(node, left.lastToken + 1, right.firstToken) + Print(division.b) + ")" +
           Tokens(node, right.lastToken + 1, division.lastToken + 1);
}

std::string CobolPrinter::Number(std::int32_t constant) const {
    // The base printer's text is read again as one number from its start, so "0x1F" prints as "31"
    // and ".5" as "0.5".
    return codegen::ReadCobolNumber(SourcePrinter::Number(constant), 0).text;
}

std::string CobolPrinter::Variable(std::int32_t node) const {
    const expr::ExprNode& variable = Node(node);
    const std::string& name = generator_.WordOf(routine_, *variable.variable);
    if (!IsElementItem(node)) {
        return name;
    }
    // first is the first token of the index's own list; with variable.a as their expression,
    // qualifying tokens are printed here, and others go to the generator as typed.
    const std::int32_t first = Tree().Token(variable.token).inner;
    const std::string index = IsArithmetic(first, ListEnd(first), variable.a)
                                  ? Index(node)
                                  : generator_.RenderExpression(routine_, IndexText(node));
    // a[0] prints as a(0 + 1), the first element in COBOL.
    return name + "(" + index + " + 1)";
}

std::string_view CobolPrinter::Blanks(std::int32_t token) const {
    // A binary operator gets a blank before it and any token after an operator one before it, so
    // "a*-b" prints as "a * - b".
    return IsBinaryOperator(token) || (token > 0 && IsOperator(token - 1)) ? " " : "";
}

bool CobolPrinter::IsArithmetic(std::int32_t first, std::int32_t end, std::int32_t root) const {
    int assignments = 0;
    for (std::int32_t at = first; at < end; ++at) {
        const std::string_view spelling = Tree().Spelling(Tree().Token(at));
        switch (Tree().Token(at).kind) {
        case expr::TokenKind::Number:
            if (codegen::ReadCobolNumber(spelling, 0).length != spelling.size()) {
                return false;  // a suffix, or a constant too long for cobc's literals
            }
            break;
        case expr::TokenKind::Item:
            if (!spelling.starts_with(kVariableItem)) {
                return false;
            }
            break;
        case expr::TokenKind::Punct:
            if (spelling.size() != 1 || kArithmeticPuncts.find(spelling[0]) == std::string_view::npos) {
                return false;
            }
            assignments += spelling[0] == '=' ? 1 : 0;
            break;
        default:  // a name: a variable, a routine, a cast
            return false;
        }
    }
    if (assignments == 0) {
        return true;
    }
    // COMPUTE assigns once, the whole expression to its left side.
    const expr::ExprNode& assignment = Node(root);
    // With one "=", it must be the root and span the whole text: "x = y + 1" passes, while "(x =
    // 1)" fails, as the root's first token is the parenthesis.
    return assignments == 1 && assignment.op == expr::ExprOp::Assign &&
           assignment.firstToken == Node(assignment.a).firstToken &&
           assignment.lastToken == Node(assignment.b).lastToken;
}

bool CobolPrinter::IsOperator(std::int32_t token) const {
    const expr::SourceToken& source = Tree().Token(token);
    const std::string_view spelling = Tree().Spelling(source);
    return source.kind == expr::TokenKind::Punct && spelling.size() == 1 &&
           kOperators.find(spelling[0]) != std::string_view::npos;
}

bool CobolPrinter::IsBinaryOperator(std::int32_t token) const {
    if (!IsOperator(token)) {
        return false;
    }
    const char op = Tree().Spelling(Tree().Token(token))[0];
    // In "a-b" the "-" is binary; at the start or after "(" it is a sign.
    return (op != '+' && op != '-') || (token > 0 && EndsOperand(token - 1));
}

bool CobolPrinter::EndsOperand(std::int32_t token) const {
    const expr::SourceToken& source = Tree().Token(token);
    return source.kind == expr::TokenKind::Number || source.kind == expr::TokenKind::Item ||
           source.kind == expr::TokenKind::Name || Tree().Spelling(source) == ")";
}

std::int32_t CobolPrinter::ListEnd(std::int32_t first) const {
    std::int32_t end = first;
    while (Tree().Token(end).kind != expr::TokenKind::End) {
        ++end;
    }
    return end;
}

std::string_view CobolPrinter::IndexText(std::int32_t element) const {
    const std::int32_t end = ListEnd(Tree().Token(Node(element).token).inner);
    const std::uint32_t begin = Tree().Token(Tree().Token(Node(element).token).inner).start;
    // The source from the start of the index's first token to the end of its End token, escapes
    // not undone.
    return std::string_view(Tree().source).substr(begin, Tree().Token(end).end - begin);
}
