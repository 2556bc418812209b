#pragma once
// Expression text as the Java generator writes it: variable items under the names the class
// gives them, library functions as Java's Math methods (mod stays the class's own method,
// random is Math.random()), and an element's index that calls a Math method cut to an int,
// since Java takes no double as a subscript. Everything else, blanks and the words of
// literal text included, stays as typed.

#include <cstdint>
#include <string>

#include "codegen/ItemPrinter.h"

class CCodeGenJava;

class JavaPrinter : public ItemPrinter {
public:
    JavaPrinter(const expr::ExpressionTree& tree, const CCodeGenJava& generator) : ItemPrinter(tree), generator_(generator) {}

    const std::string& VariableName(const CVariable& variable) const override;
    void AppendFunction(std::string& out, std::string_view name) const override;
    // The whole index in "(int)(" and ")" when it holds a "Math." call.
    void CutIndex(std::string& out, std::size_t index) const override;

    // The variable of the item the text begins with, and the length of that item printed.
    const CVariable& FirstVariable() const { return *Node(ItemNode(0)).variable; }
    std::size_t FirstItemLength() const { return Variable(ItemNode(0)).size(); }
    // True when C may give a real from the source offset on: a number with a point, a real
    // variable or element, or a library function other than mod (an element's index aside).
    bool MayGiveRealAfter(std::uint32_t offset) const;

private:
    const CCodeGenJava& generator_;
};
