#pragma once
// Prints a tree the reader made back as text. Each node prints its tokens as they were
// read, blanks included, with its children printed where they stand; a language derives
// from it and overrides the hooks of the nodes it writes otherwise (an operator, a
// conversion, a number, a variable, a function, a routine's name), knowing each node's C
// type: a hook of a whole node (an operation, a conversion, a library or routine call)
// decides how the node and its children print, a spelling hook only how its own token reads.
// Without overrides it gives the text back as the plain rendering shows it: items as
// the names of their variables and functions, an element item with its index in brackets.

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/ExpressionTree.h"

namespace expr {

class SourcePrinter {
public:
    // The tree must be readable.
    explicit SourcePrinter(const ExpressionTree& tree) : tree_(tree) {}
    virtual ~SourcePrinter() = default;

    // The whole text, blanks before and after the expression included.
    std::string Print() const;

protected:
    const ExpressionTree& Tree() const { return tree_; }
    const ExprNode& Node(std::int32_t index) const { return tree_.Node(index); }

    // A node printed by the hook of its kind: Operation, Conversion, LibraryCall,
    // RoutineCall, or Walk for a number or a variable.
    std::string Print(std::int32_t node) const;
    // The node's tokens in order, each child printed by Print where it stands and the
    // node's own token by its spelling hook.
    std::string Walk(std::int32_t node) const;
    // The tokens from .. to (exclusive) of the node's span, with their blanks, that belong
    // to no child: parentheses, operators, commas, the node's own token by its hook.
    std::string Tokens(std::int32_t node, std::int32_t from, std::int32_t to) const;
    // An element item's index as it stands in the item, blanks included.
    std::string Index(std::int32_t element) const;
    // A conversion C makes without a cast.
    bool IsImplicit(std::int32_t conversion) const;
    // An element written as an item, its index inside it.
    bool IsElementItem(std::int32_t node) const;

    // An operator: negation, not, arithmetic, comparison, logic, assignment.
    virtual std::string Operation(std::int32_t node) const { return Walk(node); }
    // A conversion, implicit or cast.
    virtual std::string Conversion(std::int32_t node) const { return Walk(node); }
    // A library function with its arguments.
    virtual std::string LibraryCall(std::int32_t node) const { return Walk(node); }
    // A routine of the program with its arguments.
    virtual std::string RoutineCall(std::int32_t node) const { return Walk(node); }

    // The spelling of a node's own token, without the blanks before it.
    virtual std::string Number(std::int32_t constant) const;
    // A variable, element or array by a name in the text or by an item.
    virtual std::string Variable(std::int32_t node) const;
    // A library function's name.
    virtual std::string FunctionName(std::int32_t node) const;
    // The name of a routine called.
    virtual std::string RoutineName(std::int32_t call) const;

    // The blanks printed before a token (the End token of a list included): those typed,
    // unless a language spaces the text its own way.
    virtual std::string_view Blanks(std::int32_t token) const { return tree_.Blanks(tree_.Token(token)); }

    std::string_view Spelling(std::int32_t token) const { return tree_.Spelling(tree_.Token(token)); }

private:
    void AppendTokens(std::string& text, std::int32_t node, std::int32_t from, std::int32_t to) const;
    std::string OwnToken(std::int32_t node) const;
    // A token list whose expression is root, from its first token to its End.
    std::string List(std::int32_t first, std::int32_t root) const;

    const ExpressionTree& tree_;
};

}  // namespace expr
