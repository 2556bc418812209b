/*
 * Finds which figure or gap a chart point falls on by walking the laid-out chain. IFs push a frame
 * and their YES branch is walked first, then their NO branch, then the chain goes on after the
 * join where the branch walk ended. Boxes come from ChartLayout::CellPoint, so the routine must
 * have been laid out at the same fs. The walk returns at the first figure or gap that strictly
 * contains the point.
 */
#include "ui/chart/ChartHitTest.h"

#include <vector>

#include "model/COrderIf.h"
#include "model/CRoutine.h"
#include "ui/chart/ChartLayout.h"

namespace {

struct Box {
    int left, top, right, bottom;
    // Edges are excluded, so a point exactly on a figure's border hits neither the figure nor the
    // gap it shares a border with.
    bool StrictlyContains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

Box FigureBox(const COrder& node, int lines, int fs) {
    const ChartPoint topLeft = ChartLayout::CellPoint(node, lines, CORNER_TOP_LEFT, fs);
    const ChartPoint bottomRight = ChartLayout::CellPoint(node, lines, CORNER_BOTTOM_RIGHT, fs);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool HasFigure(int kind) {
    // Kinds between ORDER_COMMENT and ORDER_LOOP_END are taken as a range by enum value; other
    // kinds are stepped over with no box and no gap.
    return (kind >= ORDER_COMMENT && kind <= ORDER_LOOP_END) || kind == ORDER_JUMP || kind == ORDER_JOIN ||
           kind == ORDER_DIRECT || kind == ORDER_CALL || kind == ORDER_CAPTION;
}

// An IF whose branches are being searched.
struct OpenIf {
    const COrderIf* node;
    bool onNoSide = false;
};

}  // namespace

ChartHit ChartHitTest::HitTest(const CRoutine& routine, int x, int y, int fs) {
    std::vector<OpenIf> open;
    COrder* n = routine.head;
    for (;;) {
        COrder* branchEnd = nullptr;  // the join (or last node) where the current walk ended
        while (n != nullptr) {
            if (n->kind == ORDER_IF) {
                // An IF is tested with its own lines and has no gap of its own, since its branches
                // follow it.
                if (FigureBox(*n, n->lines, fs).StrictlyContains(x, y)) {
                    return {1, n};
                }
                auto* branch = static_cast<const COrderIf*>(n);
                open.push_back({branch});
                n = branch->next;
                continue;
            }
            if (!HasFigure(n->kind)) {
                n = n->next;
                continue;
            }
            // A REPEAT is boxed one line high whatever its lines.
            const int lines = n->kind == ORDER_REPEAT ? 1 : n->lines;
            const Box figure = FigureBox(*n, lines, fs);
            if (figure.StrictlyContains(x, y)) {
                return {1, n};
            }
            if (n->next == nullptr) {
                branchEnd = n;
                break;
            }
            const ChartPoint nextTop = ChartLayout::CellPoint(*n->next, 1, CORNER_TOP_LEFT, fs);
            // The gap spans the figure's bottom down to the next node's top, and the next node's
            // left to this figure's right. For example, at fs 10 a two-line node in cell (0, 0)
            // ends at (166, 48), and a next node in row 1 starts at (38, 80), so (100, 60) is the
            // gap below the node.
            if (Box{nextTop.x, figure.bottom, figure.right, nextTop.y}.StrictlyContains(x, y)) {
                return {0, n};
            }
            // A join ends the branch walk, and what follows it is reached only when the IF's frame
            // is popped, after its NO side.
            if (n->kind == ORDER_JOIN) {
                branchEnd = n;
                break;
            }
            n = n->next;
        }
        if (open.empty()) {
            return {};
        }
        OpenIf& frame = open.back();
        // After the YES side the NO side is walked; after the NO side the walk resumes after the
        // join it ended at, or, with no such join, falls back to the next frame.
        if (!frame.onNoSide) {
            frame.onNoSide = true;
            n = frame.node->noBranch;
            continue;
        }
        open.pop_back();
        n = branchEnd != nullptr ? branchEnd->next : nullptr;
    }
}
