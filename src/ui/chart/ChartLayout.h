#pragma once
// The grid layout of a routine's chart: every node gets a cell (column, row), each loop
// end a nesting depth and each jump a lane; one metric turns a cell into pixels for a
// character size. Computed from scratch each time; drawing, hit testing and the overview
// read the cells and never compute positions of their own.

#include <cstdint>

class COrder;
class CRoutine;

struct ChartPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// Which corner of a cell's figure CellPoint gives.
enum CellCorner : int { CORNER_TOP_LEFT = 0, CORNER_BOTTOM_RIGHT = 1, CORNER_BOTTOM_LEFT = 2 };

struct ChainLayout {
    int widest = 0;           // the widest column used
    int row = 0;              // the row of the node where the walk stopped
    int lane = 0;             // the lane after the last jump
    COrder* end = nullptr;    // the node where the walk stopped
};

class ChartLayout {
public:
    // The pixel point of a corner of the figure in a cell, lines text lines high, for the
    // character size fs. Any corner other than 0 and 2 is the bottom right.
    static ChartPoint CellPoint(int column, int row, int lines, int corner, int fs);
    // The same for a node's own cell.
    static ChartPoint CellPoint(const COrder& node, int lines, int corner, int fs);

    // Lays out the chain from first, starting in the given cell, at a loop level and lane.
    static ChainLayout LayoutChain(COrder* first, int column, int row, int level, int lane);
    // Lays out the whole routine and stores its extent (chart size plus 100 each way).
    static void LayoutRoutine(CRoutine& routine, int fs);

    // How many text lines high the node's figure is drawn.
    static int DrawnLines(const COrder& node);
};
