#pragma once

#include <QObject>
#include <QUndoStack>
#include <optional>

#include "edit/DocumentState.h"

class CTamar2Doc;
class CTamar2View;

// The document's editing history: one step for every change the learner makes, holding
// the program before and after it (with the routine shown and the selection), on a
// bounded undo stack. The stack's clean state is the saved program, so the document's
// modified flag follows undo and redo.
class EditHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 100;

    EditHistory(CTamar2Doc& document, CTamar2View& view, QObject* parent = nullptr);

    QUndoStack& Stack() { return stack_; }

    // The document was replaced (new, open): no steps, and what it holds now is the start.
    void Reset();
    // An edit is about to start: the document and the selection now are the next step's
    // "before".
    void BeginStep();
    // After a change: one step, named what, from the state before it (the last begun or
    // recorded one) to the document's state now. Nothing is recorded when the program is
    // what it was.
    void Record(const QString& what);
    // The program was saved: this is the clean state.
    void MarkSaved();
    // The program holds changes no step takes back (restored unsaved work): no state of
    // the history is the saved one.
    void MarkUnsaved();

    void Undo();
    void Redo();

    // Puts a state back into the document and the chart (undo and redo).
    void Apply(const DocumentState& state);

private:
    // The document now; nothing when it is too large to be written.
    std::optional<DocumentState> Current();
    void FollowCleanState();

    CTamar2Doc& document_;
    CTamar2View& view_;
    QUndoStack stack_;
    DocumentState last_;
};
