/*
 * Reuses one tree for every read and keeps one reader until the routine changes.
 */
#include "codegen/TreeReader.h"

const expr::ExpressionTree& TreeReader::Read(const CRoutine& routine, std::string_view text) {
    ReaderFor(routine).Read(text, tree_);
    return tree_;
}

const expr::ExpressionReader& TreeReader::ReaderFor(const CRoutine& routine) {
    // Routines are compared by address.
    if (!reader_ || &reader_->Routine() != &routine) {
        reader_.emplace(routine);
    }
    return *reader_;
}
