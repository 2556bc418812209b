#include "app/EditHistory.h"

#include <QUndoCommand>
#include <stdexcept>

#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "model/CTamar2Doc.h"
#include "ui/chart/CTamar2View.h"

namespace {

// One learner action: the program before and after it. Pushing it runs no redo, since
// the change has already been made.
class StateStep : public QUndoCommand {
public:
    StateStep(EditHistory& history, DocumentState before, DocumentState after, const QString& what)
        : QUndoCommand(what), history_(history), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { history_.Apply(before_); }
    void redo() override {
        if (pushed_) {
            history_.Apply(after_);
        }
        pushed_ = true;
    }

private:
    EditHistory& history_;
    DocumentState before_;
    DocumentState after_;
    bool pushed_ = false;
};

}  // namespace

EditHistory::EditHistory(CTamar2Doc& document, CTamar2View& view, QObject* parent)
    : QObject(parent), document_(document), view_(view) {
    stack_.setUndoLimit(kStepLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, &EditHistory::FollowCleanState);
}

std::optional<DocumentState> EditHistory::Current() {
    try {
        return DocumentState::Capture(document_, view_.Routine(), view_.SelectedNode(), view_.SelectedPlace());
    } catch (const std::logic_error&) {
        return std::nullopt;  // too large for a program file: saving refuses it as well
    }
}

void EditHistory::Reset() {
    stack_.clear();
    last_ = Current().value_or(DocumentState{});
}

void EditHistory::BeginStep() {
    if (view_.IsPicking()) {
        return;  // the goto's pick belongs to the edit that put it in or changed it
    }
    last_ = Current().value_or(DocumentState{});
}

void EditHistory::Record(const QString& what) {
    std::optional<DocumentState> now = Current();
    if (!now) {
        return;  // a state that cannot be written cannot be gone back to either
    }
    // Without a state before it (one too large to be written) the edit is no step.
    if (last_.bytes.empty() || now->bytes == last_.bytes) {
        last_ = std::move(*now);  // the modified flag stays as the edit left it
        return;
    }
    stack_.push(new StateStep(*this, std::move(last_), *now, what));
    last_ = std::move(*now);
}

void EditHistory::MarkSaved() {
    stack_.setClean();
}

void EditHistory::MarkUnsaved() {
    stack_.resetClean();
    FollowCleanState();
}

void EditHistory::Undo() {
    if (!view_.IsPicking()) {
        stack_.undo();
    }
}

void EditHistory::Redo() {
    if (!view_.IsPicking()) {
        stack_.redo();
    }
}

void EditHistory::Apply(const DocumentState& state) {
    view_.Detach(true);
    // The bytes were written from this document a moment ago, so the reader takes them.
    state.RestoreInto(document_);
    if (document_.GetPathName().empty()) {
        // A program never saved is called by its name, which the step may have changed.
        document_.SetTitle(cp932::ToUtf8(document_.programName));
    }
    view_.ShowRoutine(document_.FindRoutine(state.routine) != nullptr ? state.routine : std::string("main"));
    if (CRoutine* routine = view_.Routine()) {
        view_.Select(state.place, DocumentState::FindBySerial(*routine, state.selectedSerial));
    }
    last_ = state;
}

void EditHistory::FollowCleanState() {
    document_.SetModifiedFlag(!stack_.isClean());
}
