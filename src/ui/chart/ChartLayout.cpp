#include "ui/chart/ChartLayout.h"

#include <algorithm>
#include <vector>

#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"

namespace {

// Loop levels count down from here: the top level of a routine or of a NO branch.
constexpr int kTopLevel = 6;

// An IF whose branches are being laid out, with what the chain around it had.
struct OpenIf {
    COrderIf* node;
    int column;
    int widest;
    int level;
    bool onNoSide = false;
};

}  // namespace

ChartPoint ChartLayout::CellPoint(int column, int row, int lines, int corner, int fs) {
    const std::int32_t x0 = (column + 1) * 38 + 12 * fs * column;
    const std::int32_t y0 = 6 * fs * row + 20;
    switch (corner) {
    case CORNER_TOP_LEFT:
        return {x0, y0};
    case CORNER_BOTTOM_LEFT:
        return {x0, y0 + fs * lines + 8};
    default:
        return {x0 + 12 * fs + 8, y0 + fs * lines + 8};
    }
}

ChartPoint ChartLayout::CellPoint(const COrder& node, int lines, int corner, int fs) {
    return CellPoint(node.column, node.row, lines, corner, fs);
}

ChainLayout ChartLayout::LayoutChain(COrder* first, int column, int row, int level, int lane) {
    // Iterative: each IF pushes a frame instead of recursing into its branches, so deep
    // nesting cannot exhaust the stack.
    std::vector<OpenIf> open;
    int widest = column;
    int r = row;
    COrder* n = first;
    for (;;) {
        COrder* stop = nullptr;  // set when the current branch (or the whole chain) ends
        while (n != nullptr && stop == nullptr) {
            if (n->kind == ORDER_IF) {
                auto* branch = static_cast<COrderIf*>(n);
                n->SetPosition(column, r);
                open.push_back({branch, column, widest, level});
                widest = column;
                r = r + 1;
                n = branch->next;
                continue;
            }
            if (n->kind == ORDER_JOIN) {
                auto* join = static_cast<COrderJoin*>(n);
                if (COrder* partner = join->partner; partner != nullptr && join->isNoSide == 1) {
                    if (partner->row > r) {
                        r = partner->row;
                    } else {
                        partner->row = r;
                    }
                }
                n->SetPosition(column, r);
                stop = n;
                break;
            }
            if (n->kind == ORDER_JUMP) {
                lane = lane + 1 == 4 ? 1 : lane + 1;
                static_cast<COrderJump*>(n)->lane = lane;
            }
            if (n->kind == ORDER_END && n->next == nullptr) {
                n->SetPosition(column, r);
                stop = n;
                break;
            }
            if (IsLoopHeadKind(n->kind) && level > 1) {
                level = level - 1;
            }
            if (n->kind == ORDER_LOOP_END) {
                static_cast<COrderLoopEnd*>(n)->depth = level;
                level = level + 1;
            }
            n->SetPosition(column, r);
            if (n->next == nullptr) {
                stop = n;
                break;
            }
            n = n->next;
            r = r + 1;
        }
        if (open.empty()) {
            return {widest, r, lane, stop};
        }
        OpenIf& frame = open.back();
        if (!frame.onNoSide) {
            // The YES branch is done: the NO branch starts right of its widest column.
            frame.onNoSide = true;
            column = widest + 1;
            widest = column;
            level = kTopLevel;
            r = frame.node->row + 1;
            n = frame.node->noBranch;
            continue;
        }
        // The NO branch is done: go on after the whole IF in the chain around it.
        const int noWidest = widest;
        column = frame.column;
        level = frame.level;
        widest = std::max(frame.widest, noWidest);
        open.pop_back();
        if (stop == nullptr || stop->next == nullptr) {
            return {widest, r, lane, stop};
        }
        n = stop->next;
        r = r + 1;
    }
}

void ChartLayout::LayoutRoutine(CRoutine& routine, int fs) {
    if (routine.head == nullptr) {
        return;
    }
    const ChainLayout layout = LayoutChain(routine.head, 0, 0, kTopLevel, 3);
    const ChartPoint corner = CellPoint(layout.widest, layout.row, 3, CORNER_BOTTOM_RIGHT, fs);
    routine.extentWidth = corner.x + 100;
    routine.extentHeight = corner.y + 100;
}

int ChartLayout::DrawnLines(const COrder& node) {
    switch (node.kind) {
    case ORDER_COMMENT:
    case ORDER_START:
    case ORDER_END:
    case ORDER_ASSIGN:
    case ORDER_DISPLAY:
    case ORDER_INPUT:
    case ORDER_JUMP:
    case ORDER_DIRECT:
    case ORDER_CALL:
        return 2;
    case ORDER_IF:
    case ORDER_FOR:
    case ORDER_WHILE:
        return node.lines;
    case ORDER_LOOP_END: {
        const COrder* head = static_cast<const COrderLoopEnd&>(node).head;
        if (head != nullptr && head->kind == ORDER_REPEAT) {
            return node.lines;
        }
        return node.text.empty() ? 1 : 2;
    }
    default:
        return 1;
    }
}
