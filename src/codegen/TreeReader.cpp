#include "codegen/TreeReader.h"

const expr::ExpressionTree& TreeReader::Read(const CRoutine& routine, std::string_view text) {
    if (!reader_ || &reader_->Routine() != &routine) {
        reader_.emplace(routine);
    }
    reader_->Read(text, tree_);
    return tree_;
}
