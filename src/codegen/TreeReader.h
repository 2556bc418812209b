#pragma once
// Reads a generator's expression texts one after another into one tree kept for the run,
// with one reader per routine: reading a text then allocates nothing once the tree has
// grown, and a variable's slot is found in constant time. The tree a read gives holds until
// the next read.

#include <optional>
#include <string_view>

#include "expr/ExpressionReader.h"
#include "expr/ExpressionTree.h"

class CRoutine;

class TreeReader {
public:
    const expr::ExpressionTree& Read(const CRoutine& routine, std::string_view text);
    // The routine's reader, kept until a text of another routine is read: a reader files the
    // routine's variables at its first look-up, which a reader made per text would repeat.
    const expr::ExpressionReader& ReaderFor(const CRoutine& routine);

private:
    std::optional<expr::ExpressionReader> reader_;  // of the routine last read in
    expr::ExpressionTree tree_;
};
