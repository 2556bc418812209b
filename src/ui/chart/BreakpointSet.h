#pragma once
// The figures a run stops before, set and cleared one by one by the learner. They belong to
// the open program, not to its file: nothing here is saved, and opening or starting a
// program forgets them. A figure keeps its mark while other figures are edited; a figure
// that is deleted loses it. When the routines are rebuilt from a saved state (undo, redo),
// each mark goes to the figure of the same content nearest its old place.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class COrder;
class CRoutine;
class CTamar2Doc;

class BreakpointSet {
public:
    // Whether a run can stop before the figure: the joins and captions that only draw a
    // branch's structure never run.
    static bool CanHold(const COrder& node);

    // Sets the mark on the node of the routine, or clears it; whether it is set now.
    // Nothing for a figure that cannot hold one.
    bool Toggle(const CRoutine& routine, const COrder& node);
    bool Has(const COrder* node) const { return nodes_.contains(node); }
    bool Empty() const { return nodes_.empty(); }
    // The marked nodes of one routine, and of every routine (what the run stops before).
    std::vector<const COrder*> In(const CRoutine& routine) const;
    std::unordered_set<const COrder*> All() const;

    void Clear();
    // Drops the marks of nodes no longer in the document (deleted, or their routine gone).
    void Prune(const CTamar2Doc& document);
    // Before the document's routines are rebuilt: each mark is kept as its routine's name,
    // its place in the routine's file order and the figure's content.
    void Remember(const CTamar2Doc& document);
    // After the rebuild: the remembered marks go to the figures that match them.
    void Restore(const CTamar2Doc& document);

private:
    struct Remembered {
        std::string routine;
        std::size_t index = 0;
        int kind = 0;
        std::string text;
        std::string text2;
    };

    std::unordered_map<const COrder*, const CRoutine*> nodes_;
    std::vector<Remembered> remembered_;
};
