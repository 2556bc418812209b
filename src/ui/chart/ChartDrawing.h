#pragma once
// The drawing of one routine's flowchart on a ChartSurface, from the cells the layout put
// into the nodes (ChartLayout::LayoutRoutine must have run for the same character size):
// a figure per node with its caption and second line, the arrows between nodes, the
// YES/NO labels of branches, the back edges of loops, the lines of jumps, and the
// selection highlight. The chart view, the overview window and the picture copy all draw
// through here.
//
// Character size fs: 15, 12 or 9 in the chart view, down to 3 in the overview. Below 9 no
// text and no arrow head is drawn, except the arrow head at the end of a loop's back edge.
//
// Culling: given a visible rectangle, only the figures, lines and texts that intersect it
// are handed to the surface, so painting a window costs about the same whatever the size
// of the routine. The walk is iterative, so deeply nested programs cannot exhaust the
// stack.
//
// Pieces: the walk draws the chart as a sequence of pieces, each a node with what leaves
// it. Collected once, they let a long drawing be done in steps with progress, or a chart
// be drawn strip by strip (ChartStrips) without walking the whole chain for every strip.

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/ExpressionRenderer.h"
#include "ui/chart/ChartSurface.h"

class COrder;
class COrderCondition;
class COrderIf;
class COrderJump;
class CRoutine;

enum ArrowDirection : int { ARROW_UP = 0, ARROW_RIGHT = 1, ARROW_DOWN = 2, ARROW_LEFT = 3 };

// Where the selection lies: on the node's figure, or in the gap below it.
enum SelectionPlace : int { PLACE_GAP = 0, PLACE_FIGURE = 1 };

// Told how far a long drawing has come: done of total steps (pages, or pieces of the
// chart). Returning false stops the drawing.
using DrawingProgress = std::function<bool(int done, int total)>;

class ChartDrawing {
public:
    // One step of the drawing, in the order the walk draws them: a node with everything
    // that leaves it (its figure and texts, the arrow to its next or an if's YES arrow, a
    // loop end's back edge, a jump's line), or the arrow of an if to its NO branch, which
    // is drawn after the YES branch.
    struct Piece {
        const COrder* node = nullptr;
        bool noArrow = false;
        int firstRow = 0;  // the rows of cells it can draw on, both included
        int lastRow = 0;
        // A jump line's long vertical stretch: where the visible rows lie within these
        // rows, all the piece draws there is that stretch crossing the whole visible area,
        // the same line as every other piece's with the same key crosses there. Empty
        // (first above last) for other pieces.
        int throughFirstRow = 1;
        int throughLastRow = 0;
        int throughKey = 0;
    };

    // Draws the routine's chain at character size fs. With a visible rectangle (chart
    // pixels) only what intersects it is drawn; without, the whole chart. Nothing when the
    // routine has no start node.
    static void DrawRoutine(ChartSurface& surface, const CRoutine& routine, int fs,
                            std::optional<ChartRect> visible = std::nullopt);
    // Draws the whole chart as the call above does, piece by piece, telling progress
    // after each piece; false when progress stopped it.
    static bool DrawRoutine(ChartSurface& surface, const CRoutine& routine, int fs, const DrawingProgress& progress);

    // The selection highlight of node at place (PLACE_FIGURE or PLACE_GAP): a dotted
    // black rectangle filled with (240, 240, 240) in the NOT-XOR manner, so drawing it again
    // erases it. Nothing for a null node, or for the gap below a node without a next.
    static void DrawSelection(ChartSurface& surface, const COrder* node, int place, int fs);
    // The rectangle DrawSelection fills (right and bottom exclusive), or nothing when it
    // draws nothing; for invalidating the area of a highlight.
    static std::optional<ChartRect> SelectionRect(const COrder* node, int place, int fs);

    // How the figure a run stands on is marked: the one that runs next, or the one whose
    // instruction stopped the program with a fault.
    enum class RunMark { Current, Fault };
    // A thick coloured frame around the node's figure. Drawn before the routine, so that the
    // figure covers its inside.
    static void DrawRunFrame(ChartSurface& surface, const COrder& node, RunMark mark, int fs);
    static ChartRect RunFrameRect(const COrder& node, int fs);
    // The mark of a breakpoint: a red dot left of the node's figure, level with its caption.
    static void DrawBreakpoint(ChartSurface& surface, const COrder& node, int fs);
    static ChartRect BreakpointRect(const COrder& node, int fs);

    // Shortens text to n bytes by whole CP932 characters: kept whole when it ends at or
    // before the point where the bytes walked first reach n; otherwise the shortest prefix
    // of at least n bytes (n or n + 1) followed by suffix.
    static std::string Shorten(std::string_view text, std::size_t n, std::string_view suffix);

    // A drawing of the routine's nodes at fs; the parts below draw one piece each.
    ChartDrawing(ChartSurface& surface, const CRoutine& routine, int fs,
                 std::optional<ChartRect> visible = std::nullopt);

    // Every piece of the routine's chart at fs in drawing order: one walk of the chain.
    static std::vector<Piece> Pieces(const CRoutine& routine, int fs);
    // The rows of cells whose nodes can show in the visible area, both included.
    int FirstVisibleRow() const { return firstRow_; }
    int LastVisibleRow() const { return lastRow_; }
    // Whether the piece's rows can meet the visible area.
    bool MayShow(const Piece& piece) const { return piece.firstRow <= lastRow_ && piece.lastRow >= firstRow_; }
    // Whether the piece draws nothing in the visible area but its vertical stretch.
    bool OnlyCrosses(const Piece& piece) const {
        return piece.throughFirstRow <= firstRow_ && lastRow_ <= piece.throughLastRow;
    }
    // Draws what of the piece meets the visible area, as the walk does for its node.
    void DrawPiece(const Piece& piece);

    // Draws the chain from first, the branches of every if included, and returns the node
    // that follows it: the next of the join that ends a branch, or null at the routine's
    // terminating end node.
    const COrder* DrawChain(const COrder* first);
    // The node's figure, lines text lines high, with its caption and second line.
    void DrawFigure(const COrder& node, std::string_view caption, int lines);
    // The arrow from the node to its next; from a loop end also the back edge to its head.
    void DrawConnector(const COrder& node, int lines);
    // The YES (yes = true) or NO arrow of an if with its label.
    void DrawBranchArrow(const COrderIf& ifNode, bool yes);
    // The line of a goto, a leave-the-loop or a next-pass jump.
    void DrawJumpLine(const COrderJump& jump);
    // Two four-pixel strokes from the tip (x, y); direction is an ArrowDirection.
    void DrawArrowHead(int x, int y, int direction, const ChartPen& pen = kBlackPen);

    // The caption of the node's figure as drawn (CP932, before rendering).
    std::string Caption(const COrder& node) const;

private:
    bool Visible(const ChartRect& box) const;
    bool TextVisible(ChartPoint at, std::string_view text, int height) const;
    void DrawText(ChartPoint at, std::string_view text, int height, ChartColor color);
    void DrawLine(std::span<const ChartPoint> points, const ChartPen& pen);
    // Whether the rows of the node and its next can meet the visible area at all.
    bool RowsMayShow(const COrder& node) const;
    // Whether anything of the node's figure or its texts can reach the visible area.
    bool MayShow(const COrder& node, int lines) const;
    void DrawNode(const COrder& node, int lines);
    // A piece the walk reached: drawn, or collected when pieces are being collected.
    void Reach(const COrder& node, bool noArrow);
    Piece PieceOf(const COrder& node, bool noArrow) const;
    // The node's figure and everything that leaves it.
    void DrawNodePiece(const COrder& node);
    // What can reach the visible rows of a node whose own rows are far from them: its
    // back edge or jump line.
    void DrawFarLines(const COrder& node);
    void DrawSecondLine(const COrder& node, ChartPoint at);
    void DrawExpressionLine(const COrder& node, ChartPoint at, bool display);
    void DrawConditionLines(const COrderCondition& condition, ChartPoint at);
    void DrawBackEdge(const COrder& loopEnd);

    ChartSurface& surface_;
    const CRoutine& routine_;
    ExpressionRenderer renderer_;
    int fs_;
    std::optional<ChartRect> visible_;
    int firstRow_ = INT_MIN;  // the rows whose nodes can show in the visible area
    int lastRow_ = INT_MAX;
    std::vector<Piece>* collected_ = nullptr;  // while pieces are collected
};
