/*
 * Gives an expression back as it was typed, from the tree's tokens and the blanks before each one.
 * Print starts at the main token list and recurses: each node's span is copied token by token,
 * each child's tokens are replaced by that child's own printing, and the node's own token goes
 * through OwnToken, which sends it to Number, Variable, FunctionName or RoutineName. An element
 * written as an item prints its index from that item's own token list through List.
 */
#include "expr/SourcePrinter.h"

#include "expr/ExpressionText.h"
#include "model/CVariable.h"

namespace expr {

std::string SourcePrinter::Print() const {
    // Starting at token 0 keeps any tokens and blanks before the root, and List adds those after
    // it up to the End token.
    return List(0, tree_.root);
}

std::string SourcePrinter::Print(std::int32_t node) const {
    // Leaves print their span through Walk; each other kind goes to its own method.
    switch (Node(node).op) {
    case ExprOp::Constant:
    case ExprOp::Variable:
    case ExprOp::Element:
    case ExprOp::Array:
        return Walk(node);
    case ExprOp::Function:
        return LibraryCall(node);
    case ExprOp::Call:
        return RoutineCall(node);
    case ExprOp::Convert:
        return Conversion(node);
    default:
        return Operation(node);
    }
}

// Children are visited in a, b order, or argument order for a call, which must match their order
// in the source, since each copies the tokens from at up to its first token.
std::string SourcePrinter::Walk(std::int32_t node) const {
    const ExprNode& parent = Node(node);
    std::string text;
    std::int32_t at = parent.firstToken;
    const auto child = [&](std::int32_t index) {
        AppendTokens(text, node, at, Node(index).firstToken);
        text += Print(index);
        at = Node(index).lastToken + 1;
    };
    if (parent.op == ExprOp::Call) {
        for (std::int32_t i = 0; i < parent.count; ++i) {
            child(tree_.arguments[static_cast<std::size_t>(parent.first + i)]);
        }
    } else if (!IsElementItem(node)) {
        for (const std::int32_t index : {parent.a, parent.b}) {
            if (index >= 0) {
                child(index);
            }
        }
    }
    // Copies what follows the last child, such as a closing bracket, up to the end of the span.
    AppendTokens(text, node, at, parent.lastToken + 1);
    return text;
}

std::string SourcePrinter::Tokens(std::int32_t node, std::int32_t from, std::int32_t to) const {
    std::string text;
    AppendTokens(text, node, from, to);
    return text;
}

void SourcePrinter::AppendTokens(std::string& text, std::int32_t node, std::int32_t from, std::int32_t to) const {
    // The range is half-open; each token is preceded by its own blanks.
    for (std::int32_t at = from; at < to; ++at) {
        text += Blanks(at);
        if (at == Node(node).token) {
            text += OwnToken(node);
        } else {
            text += Spelling(at);
        }
    }
}

std::string SourcePrinter::Index(std::int32_t element) const {
    const ExprNode& node = Node(element);
    // The item token's inner field gives the first token of the index's list, and a is the index's
    // subtree.
    return List(tree_.Token(node.token).inner, node.a);
}

bool SourcePrinter::IsImplicit(std::int32_t conversion) const {
    // An implicit conversion spans its operand's tokens, while a cast written in the text starts
    // at its own "(" before the operand.
    return Node(conversion).firstToken == Node(Node(conversion).a).firstToken;
}

std::string SourcePrinter::Number(std::int32_t constant) const {
    return std::string(Spelling(Node(constant).token));
}

std::string SourcePrinter::Variable(std::int32_t node) const {
    const ExprNode& variable = Node(node);
    // A variable typed as a name keeps that spelling; one written as an item prints the variable's
    // current name, so a rename shows here.
    if (tree_.Token(variable.token).kind != TokenKind::Item) {
        return std::string(Spelling(variable.token));
    }
    return IsElementItem(node) ? variable.variable->name + "[" + Index(node) + "]" : variable.variable->name;
}

std::string SourcePrinter::FunctionName(std::int32_t node) const {
    const std::string_view item = Spelling(Node(node).token);
    // "&%f" name "&%"
    return std::string(item.substr(kItemMarker.size() + 1, item.size() - 2 * kItemMarker.size() - 1));
}

std::string SourcePrinter::RoutineName(std::int32_t call) const {
    return std::string(Spelling(Node(call).token));
}

std::string SourcePrinter::OwnToken(std::int32_t node) const {
    switch (Node(node).op) {
    case ExprOp::Constant:
        return Number(node);
    case ExprOp::Variable:
    case ExprOp::Element:
    case ExprOp::Array:
        return Variable(node);
    case ExprOp::Function:
        return FunctionName(node);
    case ExprOp::Call:
        return RoutineName(node);
    default:
        return std::string(Spelling(Node(node).token));
    }
}

std::string SourcePrinter::List(std::int32_t first, std::int32_t root) const {
    // Scans forward from after the root to this list's End token, whose blanks are the ones after
    // the last token.
    std::int32_t end = Node(root).lastToken + 1;
    while (tree_.Token(end).kind != TokenKind::End) {
        ++end;
    }
    std::string text;
    AppendTokens(text, root, first, Node(root).firstToken);
    text += Print(root);
    AppendTokens(text, root, Node(root).lastToken + 1, end);
    text += Blanks(end);
    return text;
}

bool SourcePrinter::IsElementItem(std::int32_t index) const {
    const ExprNode& node = Node(index);
    // An element written as name[index] in the text has a name token, and its index is then an
    // ordinary child in the same list.
    return node.op == ExprOp::Element && tree_.Token(node.token).kind == TokenKind::Item;
}

}  // namespace expr
