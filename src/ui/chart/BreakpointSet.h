#pragma once
// The figures a run stops before, set and cleared one by one by the learner. They belong to
// the open program, not to its file: nothing here is saved, and opening or starting a
// program forgets them. A figure keeps its mark while other figures are edited; a figure
// that is deleted loses it. When the routines are rebuilt from a saved state (undo, redo),
// the figures before and after the part that differs keep their marks, and so do figures
// changed in place; a mark inside a part that grew or shrank goes to the figure of the
// same content nearest its old place, if there is one.

#include <cstddef>
#include <optional>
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
    // What tells figures apart when their nodes are rebuilt.
    struct Content {
        int kind = 0;
        std::string text;
        std::string text2;
        friend bool operator==(const Content&, const Content&) = default;
    };
    // A routine's figures in file order, and which of them were marked.
    struct Remembered {
        std::string routine;
        std::vector<Content> figures;
        std::vector<std::size_t> marked;
    };
    static std::vector<Content> ContentsOf(const std::vector<COrder*>& nodes);
    // Where the figure at index in before stands in after.
    static std::optional<std::size_t> Follow(const std::vector<Content>& before, const std::vector<Content>& after,
                                             std::size_t index);

    std::unordered_map<const COrder*, const CRoutine*> nodes_;
    std::vector<Remembered> remembered_;
};
