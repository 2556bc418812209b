#pragma once
// The chart's one-node clipboard: a copy of one instruction, detached from every chain,
// never a whole structure. Pasting completes the copy as an insert would: a branch gets
// new empty branches, a loop a new loop end (and a counted loop a new index variable), a
// leave-the-loop or next-pass jump the end of the loop around the gap. A copy names
// variables by the identifiers of its routine, so it belongs to that routine alone.

#include <memory>

#include "edit/ChartEditor.h"

class COrder;
class CRoutine;
class Host;

class NodeClipboard {
public:
    NodeClipboard();
    ~NodeClipboard();

    // Copies the node (a loop end copies its head); false, and the clipboard emptied, for
    // a node that cannot be copied (start, caption, join).
    bool Copy(const COrder& node);
    // Copy, then delete through the editor.
    EditOutcome Cut(ChartEditor& editor, COrder* node);
    bool HasNode() const { return node_ != nullptr; }
    // Forgets the copy (when its routine is no longer the one edited).
    void Clear();
    const COrder* Node() const { return node_.get(); }

    // Whether a paste may go after the node: as for an insert.
    static bool CanPasteAfter(const COrder* node);
    // Splices a new copy in after the node; the clipboard keeps its node. A goto starts
    // picking its target (pickTarget, newJump). select stays null: the selection does not
    // change.
    EditOutcome Paste(CRoutine& routine, COrder* after, Host* host);

private:
    std::unique_ptr<COrder> node_;
};
