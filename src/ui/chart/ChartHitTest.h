#pragma once
// Which figure or gap of a laid-out routine a point of the chart falls on. A gap is the
// space below a node, where a new instruction would go.

class COrder;
class CRoutine;

struct ChartHit {
    int place = 0;            // 1: the node's figure; 0: the gap below it
    COrder* node = nullptr;   // none when the point is on no figure and no gap
};

class ChartHitTest {
public:
    // The branch of an IF is searched YES side first, so a point below the YES-side join
    // is that join's gap: what is inserted there goes after the whole IF.
    static ChartHit HitTest(const CRoutine& routine, int x, int y, int fs);
};
