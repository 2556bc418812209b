#include "ui/chart/BreakpointSet.h"

#include <gtest/gtest.h>

#include "model/COrderIf.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ProgramReader.h"
#include "model/ProgramWriter.h"

namespace {

// A program whose main routine runs the assignments given, in order.
void Build(CTamar2Doc& document, const std::vector<std::string>& assignments) {
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrder* last = main.head;
    for (const std::string& text : assignments) {
        last = editor.AddPlain(last, ORDER_ASSIGN, text);
    }
}

// The main routine's node of that text.
const COrder* Find(const CTamar2Doc& document, const std::string& text) {
    for (const COrder* node = document.FindRoutine("main")->head; node != nullptr; node = node->next) {
        if (node->text == text) {
            return node;
        }
    }
    return nullptr;
}

// The document rebuilt from the bytes of another, as undo and redo rebuild it.
void Rebuild(CTamar2Doc& document, CTamar2Doc& state) {
    document.DeleteContents();
    ProgramReader::Read(ProgramWriter::Write(state), document);
}

TEST(BreakpointSetTest, TogglesOnFiguresThatRunButNotOnBranchStructure) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    COrderIf* branch = ChainEditor(main).AddIf(main.head, {"1"}, 1);
    BreakpointSet marks;

    EXPECT_TRUE(marks.Toggle(main, *branch));
    EXPECT_TRUE(marks.Has(branch));
    EXPECT_FALSE(marks.Toggle(main, *branch->next));  // the YES caption
    EXPECT_FALSE(marks.Has(branch->next));
    EXPECT_EQ(marks.In(main), std::vector<const COrder*>{branch});
    EXPECT_FALSE(marks.Toggle(main, *branch));
    EXPECT_TRUE(marks.Empty());
}

TEST(BreakpointSetTest, MarksOfADeletedRoutineArePruned) {
    CTamar2Doc document;
    Build(document, {"a"});
    CRoutine& sub = *document.AddRoutine(-1, "sub", {}, "");
    BreakpointSet marks;
    const COrder* a = Find(document, "a");
    marks.Toggle(*document.FindRoutine("main"), *a);
    marks.Toggle(sub, *sub.head);

    marks.Prune(document);
    EXPECT_EQ(marks.All().size(), 2u);
    document.RemoveRoutine("sub");
    marks.Prune(document);
    EXPECT_EQ(marks.All(), std::unordered_set<const COrder*>{a});
}

// Undo and redo rebuild every node from the state of one edit before or after: the marks
// stay on their figures whatever that edit added, removed or changed around them; the
// mark of a figure the other state does not hold goes.
TEST(BreakpointSetTest, MarksFollowTheirFiguresThroughARebuild) {
    struct Case {
        const char* name;
        std::vector<std::string> state;
        std::vector<std::string> marked;  // the figures marked after the rebuild
    };
    const std::vector<std::string> now = {"x", "b", "x", "c"};  // marked: b, the second x, c
    const Case cases[] = {
        {"a figure more above", {"new", "x", "b", "x", "c"}, {"b", "x", "c"}},
        {"a figure less above", {"b", "x", "c"}, {"b", "x", "c"}},
        {"a figure more between", {"x", "b", "new", "x", "c"}, {"b", "x", "c"}},
        {"the marked figure changed", {"x", "b", "x", "C"}, {"b", "x", "C"}},
        {"the marked figure not there", {"x", "b", "x"}, {"b", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTamar2Doc document;
        Build(document, now);
        CRoutine* main = document.FindRoutine("main");
        const COrder* b = Find(document, "b");
        BreakpointSet marks;
        for (const COrder* node : {b, static_cast<const COrder*>(b->next), static_cast<const COrder*>(b->next->next)}) {
            marks.Toggle(*main, *node);
        }

        CTamar2Doc other;
        Build(other, c.state);
        marks.Remember(document);
        EXPECT_TRUE(marks.Empty());
        Rebuild(document, other);
        marks.Restore(document);

        std::vector<std::string> marked;
        for (const COrder* node = document.FindRoutine("main")->head; node != nullptr; node = node->next) {
            if (marks.Has(node)) {
                marked.push_back(node->text);
            }
        }
        EXPECT_EQ(marked, c.marked);  // in chain order: an x before b would show
    }
}

}  // namespace
