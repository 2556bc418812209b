/*
 * Checks ChartLayout's pixel geometry and its placement of nodes. CellPoint's corners and pitches
 * are checked at three font sizes, and LayoutRoutine's column and row for each node and the
 * routine's extent are checked. LayoutChain's widest column, the jump lanes and the loop-end
 * depths are checked too. The fixture gives each test a fresh "main" routine: Start is its head,
 * and End walks next pointers to the last node. Tests edit with ChainEditor, lay out, then compare
 * cells.
 */
#include "ui/chart/ChartLayout.h"

#include <gtest/gtest.h>

#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"

namespace {

// Equality and printing let EXPECT_EQ compare cells and show a mismatch as "(column, row)".
struct Cell {
    int column;
    int row;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Cell& c) {
        return out << "(" << c.column << ", " << c.row << ")";
    }
};

Cell CellOf(const COrder* node) {
    return {node->column, node->row};
}

class ChartLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        document_.OnNewDocument();
        main_ = document_.FindRoutine("main");
    }
    COrder* Start() { return main_->head; }
    // Linear walk of the next pointers from the head.
    COrder* End() {
        COrder* n = main_->head;
        while (n->next != nullptr) {
            n = n->next;
        }
        return n;
    }

    CTamar2Doc document_;
    CRoutine* main_ = nullptr;
};

TEST(ChartLayoutMetric, CellPointCornersAndMeasures) {
    struct Case {
        int fs;
        int pitch;
        int width;
        int rowPitch;
        int oneLine;
        int twoLines;
    };
    // At each size the table holds width = 12·fs + 8, pitch = width + 30, rowPitch = 6·fs and
    // height = 8 + lines·fs. For fs 12 that gives 152, 182, 72, 20 and 32.
    const Case cases[] = {{15, 218, 188, 90, 23, 38}, {12, 182, 152, 72, 20, 32}, {9, 146, 116, 54, 17, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        const ChartPoint origin = ChartLayout::CellPoint(0, 0, 1, CORNER_TOP_LEFT, c.fs);
        EXPECT_EQ(origin, (ChartPoint{38, 20}));
        EXPECT_EQ(ChartLayout::CellPoint(1, 1, 1, CORNER_TOP_LEFT, c.fs), (ChartPoint{38 + c.pitch, 20 + c.rowPitch}));
        EXPECT_EQ(ChartLayout::CellPoint(0, 0, 1, CORNER_BOTTOM_RIGHT, c.fs), (ChartPoint{38 + c.width, 20 + c.oneLine}));
        EXPECT_EQ(ChartLayout::CellPoint(0, 0, 2, CORNER_BOTTOM_LEFT, c.fs), (ChartPoint{38, 20 + c.twoLines}));
        // A raw corner of 3 lands on the same point as CORNER_BOTTOM_RIGHT.
        EXPECT_EQ(ChartLayout::CellPoint(0, 0, 2, 3, c.fs), ChartLayout::CellPoint(0, 0, 2, CORNER_BOTTOM_RIGHT, c.fs));
    }
}

TEST_F(ChartLayoutTest, NewRoutineAndItsExtent) {
    ChartLayout::LayoutRoutine(*main_, 12);
    EXPECT_EQ(CellOf(Start()), (Cell{0, 0}));
    EXPECT_EQ(CellOf(End()), (Cell{0, 1}));
    EXPECT_EQ(main_->extentWidth, 290);
    EXPECT_EQ(main_->extentHeight, 236);
}

TEST_F(ChartLayoutTest, IfBranchesShareTheirJoinRow) {
    ChainEditor editor(*main_);
    COrderIf* branch = editor.AddIf(Start(), {"c"}, 1);
    COrder* yes1 = editor.AddPlain(branch->next, ORDER_ASSIGN, "a");
    // YES rows: the if at 1, its caption at 2, a at 3, b at 4 and the join at 5. The NO caption
    // sits at row 2 in column 1.
    editor.AddPlain(yes1, ORDER_ASSIGN, "b");  // YES branch two longer than NO
    ChartLayout::LayoutRoutine(*main_, 12);
    COrderJoin* yesJoin = ChainEditor::YesJoin(*branch);
    COrderJoin* noJoin = ChainEditor::NoJoin(*branch);
    EXPECT_EQ(CellOf(branch), (Cell{0, 1}));
    EXPECT_EQ(CellOf(branch->next), (Cell{0, 2}));
    EXPECT_EQ(CellOf(yesJoin), (Cell{0, 5}));
    EXPECT_EQ(CellOf(branch->noBranch), (Cell{1, 2}));
    EXPECT_EQ(CellOf(noJoin), (Cell{1, 5}));  // moved down to the YES join's row
    EXPECT_EQ(CellOf(End()), (Cell{0, 6}));

    // The reverse: a longer NO branch moves the YES join down.
    COrder* no1 = editor.AddPlain(branch->noBranch, ORDER_ASSIGN, "x");
    COrder* no2 = editor.AddPlain(no1, ORDER_ASSIGN, "y");
    editor.AddPlain(no2, ORDER_ASSIGN, "z");
    ChartLayout::LayoutRoutine(*main_, 12);
    EXPECT_EQ(CellOf(noJoin), (Cell{1, 6}));
    EXPECT_EQ(CellOf(yesJoin), (Cell{0, 6}));
    EXPECT_EQ(CellOf(End()), (Cell{0, 7}));
    // At fs 12: 38 + 182 + 152 = 372, plus 100 gives 472.
    EXPECT_EQ(main_->extentWidth, ChartLayout::CellPoint(1, 7, 3, CORNER_BOTTOM_RIGHT, 12).x + 100);
}

TEST_F(ChartLayoutTest, NestedIfInNoBranchPushesRight) {
    ChainEditor editor(*main_);
    COrderIf* outer = editor.AddIf(Start(), {"c"}, 1);
    COrderIf* inner = editor.AddIf(outer->noBranch, {"d"}, 1);
    // The nested if's NO branch takes column 1, so the outer NO branch moves to column 2 and the
    // inner one to column 3.
    COrderIf* yesNested = editor.AddIf(outer->next, {"e"}, 1);  // widens the YES side to column 1
    // Called directly rather than through LayoutRoutine, so the returned widest column and end
    // node can be checked.
    const ChainLayout layout = ChartLayout::LayoutChain(Start(), 0, 0, 6, 3);
    EXPECT_EQ(yesNested->noBranch->column, 1);
    EXPECT_EQ(outer->noBranch->column, 2);
    EXPECT_EQ(inner->column, 2);
    EXPECT_EQ(inner->noBranch->column, 3);
    EXPECT_EQ(layout.widest, 3);
    EXPECT_EQ(layout.end, End());
}

TEST_F(ChartLayoutTest, JumpLanesAndLoopDepths) {
    ChainEditor editor(*main_);
    COrder* gap = Start();
    std::vector<COrderCondition*> loops;
    // Each loop goes right after the previous head, so the six loops nest, with the last one
    // innermost.
    for (int i = 0; i < 6; ++i) {
        gap = editor.AddConditionLoop(gap, ORDER_WHILE, {"w"}, 1);
        loops.push_back(static_cast<COrderCondition*>(gap));
    }
    std::vector<COrderJump*> jumps;
    // Four continues in the innermost loop take lanes that cycle 1, 2, 3 and back to 1.
    for (int i = 0; i < 4; ++i) {
        jumps.push_back(editor.AddJump(gap, JUMP_CONTINUE));
        gap = jumps.back();
    }
    ChartLayout::LayoutRoutine(*main_, 12);
    std::vector<int> lanes;
    for (COrderJump* jump : jumps) {
        lanes.push_back(jump->lane);
    }
    EXPECT_EQ(lanes, (std::vector<int>{1, 2, 3, 1}));
    std::vector<int> depths;
    for (COrderCondition* head : loops) {
        depths.push_back(ChainEditor::LoopEndOf(*head)->depth);
    }
    // Levels stop at 1 on the way in, so past five levels the outermost loop is pushed to 6.
    EXPECT_EQ(depths, (std::vector<int>{6, 5, 4, 3, 2, 1}));

    // A loop at the top of a NO branch starts again at depth 5.
    COrderIf* branch = editor.AddIf(loops.back(), {"c"}, 1);
    COrderCondition* noLoop = editor.AddConditionLoop(branch->noBranch, ORDER_WHILE, {"w"}, 1);
    COrderCondition* yesLoop = editor.AddConditionLoop(branch->next, ORDER_WHILE, {"w"}, 1);
    ChartLayout::LayoutRoutine(*main_, 12);
    EXPECT_EQ(ChainEditor::LoopEndOf(*noLoop)->depth, 5);
    EXPECT_EQ(ChainEditor::LoopEndOf(*yesLoop)->depth, 1);  // continues the count around its if
}

TEST_F(ChartLayoutTest, EndInTheMiddleIsAnOrdinaryNode) {
    ChainEditor editor(*main_);
    // The end node is put right after the start, with a display after it.
    COrder* stop = editor.AddEnd(Start());
    COrder* after = editor.AddPlain(stop, ORDER_DISPLAY, "x");
    ChartLayout::LayoutRoutine(*main_, 12);
    EXPECT_EQ(CellOf(stop), (Cell{0, 1}));
    EXPECT_EQ(CellOf(after), (Cell{0, 2}));
    EXPECT_EQ(CellOf(End()), (Cell{0, 3}));
}

TEST_F(ChartLayoutTest, DeepNestingNeedsNoDeepStack) {
    ChainEditor editor(*main_);
    COrder* gap = Start();
    for (int i = 0; i < 50000; ++i) {
        gap = editor.AddIf(gap, {"c"}, 1)->noBranch;
    }
    ChartLayout::LayoutRoutine(*main_, 12);
    EXPECT_EQ(CellOf(End()), (Cell{0, 50000 * 3 + 1}));  // each level: if, NO caption, NO join
    // Each level's NO branch is one column right of the one before.
    EXPECT_EQ(gap->column, 50000);
}

}  // namespace
