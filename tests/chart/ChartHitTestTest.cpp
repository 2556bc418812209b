/*
 * Checks that ChartHitTest::HitTest finds the node under a point once ChartLayout::LayoutRoutine
 * has placed the chain. Place 1 means the point is inside a figure, place 0 means it is in the gap
 * below one, and a null node means a margin or a figure's left edge. Each test builds a fresh
 * document, edits "main" with ChainEditor, lays it out at kFs and probes points derived from
 * CellPoint.
 */
#include "ui/chart/ChartHitTest.h"

#include <gtest/gtest.h>

#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "ui/chart/ChartLayout.h"

namespace {

constexpr int kFs = 12;

// A point inside a node's figure, and one inside the gap below it.
ChartPoint InFigure(const COrder& node) {
    // Five pixels right of and below the top-left corner of the node's one-line cell.
    const ChartPoint p = ChartLayout::CellPoint(node, 1, CORNER_TOP_LEFT, kFs);
    return {p.x + 5, p.y + 5};
}
ChartPoint InGapBelow(const COrder& node) {
    // The gap is measured from the successor's top, so the node must have a next node.
    const ChartPoint p = ChartLayout::CellPoint(*node.next, 1, CORNER_TOP_LEFT, kFs);
    return {p.x + 5, p.y - 5};
}

TEST(ChartHitTest, FiguresGapsAndBranches) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrderIf* branch = editor.AddIf(main.head, {"c"}, 1);
    COrder* inNo = editor.AddPlain(branch->noBranch, ORDER_ASSIGN, "x");
    COrderCondition* repeat = editor.AddConditionLoop(branch->next, ORDER_REPEAT, {"a", "b"}, 1);
    repeat->lines = 3;  // a repeat head's figure is one line high whatever it says
    ChartLayout::LayoutRoutine(main, kFs);
    COrderJoin* yesJoin = ChainEditor::YesJoin(*branch);

    struct Case {
        const char* name;
        ChartPoint point;
        int place;
        const COrder* node;
    };
    // At kFs 12 a one-line figure is 20 pixels high, so repeatTop.y + 21 falls just below it, in
    // the gap, even though lines is 3.
    const ChartPoint repeatTop = ChartLayout::CellPoint(*repeat, 1, CORNER_TOP_LEFT, kFs);
    const Case cases[] = {
        {"start figure", InFigure(*main.head), 1, main.head},
        {"gap below start", InGapBelow(*main.head), 0, main.head},
        {"if diamond box", InFigure(*branch), 1, branch},
        {"NO branch node", InFigure(*inNo), 1, inNo},
        {"gap below the NO caption", InGapBelow(*branch->noBranch), 0, branch->noBranch},
        {"gap below the YES join", InGapBelow(*yesJoin), 0, yesJoin},
        {"repeat head is one line high", {repeatTop.x + 5, repeatTop.y + kFs + 9}, 0, repeat},
        {"left margin", {10, 10}, 0, nullptr},
        {"figure edge is outside", {ChartLayout::CellPoint(*main.head, 1, CORNER_TOP_LEFT, kFs).x, InFigure(*main.head).y}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartHit hit = ChartHitTest::HitTest(main, c.point.x, c.point.y, kFs);
        EXPECT_EQ(hit.node, c.node);
        // A miss is checked only by its null node; its place is not compared.
        if (c.node != nullptr) {
            EXPECT_EQ(hit.place, c.place);
        }
    }
}

TEST(ChartHitTest, DeepNestingIsSearchedWithoutRecursion) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrder* gap = main.head;
    // Each if goes into the previous if's NO branch, giving 30,000 levels of nesting with the
    // deepest node at the bottom.
    for (int i = 0; i < 30000; ++i) {
        gap = editor.AddIf(gap, {"c"}, 1)->noBranch;
    }
    COrder* deepest = editor.AddPlain(gap, ORDER_ASSIGN, "x");
    ChartLayout::LayoutRoutine(main, kFs);
    const ChartPoint p = InFigure(*deepest);
    EXPECT_EQ(ChartHitTest::HitTest(main, p.x, p.y, kFs).node, deepest);
}

}  // namespace
