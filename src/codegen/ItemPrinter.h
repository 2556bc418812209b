#pragma once
// A printer for the languages that write C's arithmetic as it stands and change only its
// items (C and Java): the text is appended token by token to the caller's string, each
// item as the language writes it (a variable by its name and index, a library function by
// its call), everything else with its blanks as typed. It gives what Print gives, without
// Print's node-by-node walk, which makes a string of every node: a generator prints every
// expression of the program.
//
// Text the reader could not read (a string, a character or text variable, a damaged item)
// is rendered item by item as the plain rendering shows it, with the same items in the
// language: the compiler then shows the learner what is wrong.

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/SourcePrinter.h"

class CRoutine;
class CVariable;

class ItemPrinter : public expr::SourcePrinter {
public:
    using SourcePrinter::SourcePrinter;

    // Appends the text the tree was read from in the routine: printed from the tree when it
    // is readable, rendered item by item when it is not.
    void AppendText(std::string& out, const CRoutine& routine, std::string_view text) const;
    // Appends the text as the plain rendering shows it, with the items in the language.
    void AppendRendered(std::string& out, const CRoutine& routine, std::string_view text) const;

    // The name the language gives the variable.
    virtual const std::string& VariableName(const CVariable& variable) const = 0;
    // Appends a library function, named as the catalogue names it, as the language calls it.
    virtual void AppendFunction(std::string& out, std::string_view name) const = 0;
    // Makes the element's index that out holds from the position on (after its "[") one
    // the language takes as a subscript.
    virtual void CutIndex(std::string& out, std::size_t index) const = 0;

protected:
    std::string Variable(std::int32_t node) const override;
    std::string FunctionName(std::int32_t node) const override;

    // The node whose own token is the item at the token.
    std::int32_t ItemNode(std::int32_t token) const;

private:
    // Appends the token list from first to its End, blanks included.
    void AppendList(std::string& out, std::int32_t first) const;
    // Appends a variable or function item by its node.
    void AppendItem(std::string& out, std::int32_t node) const;
    // The catalogue's name of a function item's node.
    std::string_view CatalogueName(std::int32_t node) const;
};
