#include "ui/chart/ChartDrawing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "expr/ConditionText.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"

namespace {

// Text and arrow heads are drawn from this character size up.
constexpr int kTextMinSize = 9;

constexpr ChartColor kPromptColor{80, 80, 80};
constexpr ChartColor kContentColor{100, 100, 100};
constexpr ChartColor kDisplayBracketColor{190, 75, 255};
constexpr ChartColor kItemColor{180, 20, 140};
constexpr ChartColor kConditionColor{180, 80, 250};
constexpr ChartColor kHighlightFill{240, 240, 240};
constexpr ChartPen kJumpPen{PenStyle::Solid, {250, 50, 50}};
constexpr ChartPen kOddDepthPen{PenStyle::Solid, {0, 100, 0}};
constexpr ChartPen kEvenDepthPen{PenStyle::Solid, {20, 20, 160}};
constexpr ChartPen kHighlightPen{PenStyle::Dotted, kChartBlack};
constexpr ChartColor kCurrentFrame{255, 165, 0};
constexpr ChartColor kFaultFrame{230, 30, 30};
constexpr ChartColor kBreakpointFill{220, 20, 20};
constexpr ChartPen kBreakpointPen{PenStyle::Solid, {120, 0, 0}};
constexpr int kRunFrameWidth = 8;  // wider than the selection highlight around the figure

// Shortening limits of second lines, in bytes.
constexpr std::size_t kPromptBytes = 22;
constexpr std::size_t kExpressionBytes = 22;
constexpr std::size_t kContentBytes = 24;

constexpr std::string_view kMarker = "&%";

ChartPoint Offset(ChartPoint p, int dx, int dy) {
    return {p.x + dx, p.y + dy};
}

ChartPoint TopLeft(const COrder& node, int fs) {
    return ChartLayout::CellPoint(node, 1, CORNER_TOP_LEFT, fs);
}

ChartPoint BottomRight(const COrder& node, int lines, int fs) {
    return ChartLayout::CellPoint(node, lines, CORNER_BOTTOM_RIGHT, fs);
}

int CentreX(const COrder& node, int fs) {
    return (TopLeft(node, fs).x + BottomRight(node, 1, fs).x) / 2;
}

// The smallest rectangle holding every point, one pixel added for the pixels of the
// rightmost and lowest ones.
ChartRect Bounds(std::span<const ChartPoint> points) {
    ChartRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const ChartPoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x + 1);
        box.bottom = std::max(box.bottom, p.y + 1);
    }
    return box;
}

// The two strokes of an arrow head: from the tip back to each end.
std::array<ChartPoint, 2> ArrowEnds(int x, int y, int direction) {
    switch (direction) {
    case ARROW_UP:
        return {{{x + 4, y + 4}, {x - 4, y + 4}}};
    case ARROW_RIGHT:
        return {{{x - 4, y - 4}, {x - 4, y + 4}}};
    case ARROW_DOWN:
        return {{{x + 4, y - 4}, {x - 4, y - 4}}};
    default:
        return {{{x + 4, y - 4}, {x + 4, y + 4}}};
    }
}

// The height of the condition font: fs, but smaller for four conditions, which would
// not fit the figure otherwise.
int ConditionFontHeight(int count, int fs) {
    if (count != COrderCondition::kMaxConditions) {
        return fs;
    }
    switch (fs) {
    case 12:
        return 9;
    case 15:
        return 10;
    default:
        return 6;
    }
}

const COrderCondition* AsCondition(const COrder* node) {
    return dynamic_cast<const COrderCondition*>(node);
}

const COrder* LoopHead(const COrder& loopEnd) {
    const auto* end = dynamic_cast<const COrderLoopEnd*>(&loopEnd);
    return end != nullptr ? end->head : nullptr;
}

bool EndsRepeatLoop(const COrder& node) {
    const COrder* head = node.kind == ORDER_LOOP_END ? LoopHead(node) : nullptr;
    return head != nullptr && head->kind == ORDER_REPEAT;
}

// The surface of a drawing that only collects its pieces: nothing is drawn on it.
class NoSurface final : public ChartSurface {
public:
    void Rectangle(const ChartRect&, ChartColor, const ChartPen&) override {}
    void RoundRect(const ChartRect&, int, int, ChartColor, const ChartPen&) override {}
    void Polygon(std::span<const ChartPoint>, ChartColor, const ChartPen&) override {}
    void Polyline(std::span<const ChartPoint>, const ChartPen&) override {}
    void Text(ChartPoint, std::string_view, int, ChartColor) override {}
    int TextWidth(std::string_view, int) override { return 0; }
    void NotXorRectangle(const ChartRect&, ChartColor, const ChartPen&) override {}
};

}  // namespace

std::string ChartDrawing::Shorten(std::string_view text, std::size_t n, std::string_view suffix) {
    std::size_t walked = 0;
    while (walked < text.size()) {
        walked += cp932::CharLength(text, walked);
        if (walked >= n) {
            break;
        }
    }
    if (walked >= text.size()) {
        return std::string(text);
    }
    std::string result(text.substr(0, walked));
    result += suffix;
    return result;
}

ChartDrawing::ChartDrawing(ChartSurface& surface, const CRoutine& routine, int fs, std::optional<ChartRect> visible)
    : surface_(surface), routine_(routine), renderer_(routine), fs_(fs), visible_(visible) {
    if (visible_ && fs_ > 0) {
        // Rows whose band [top of the row, top of the row two below] meets the visible
        // area, with a margin for arrow heads and labels.
        const std::int64_t pitch = 6 * static_cast<std::int64_t>(fs_);
        const std::int64_t first = (static_cast<std::int64_t>(visible_->top) - 20 - 16) / pitch - 2;
        const std::int64_t last = (static_cast<std::int64_t>(visible_->bottom) - 20 + 16) / pitch + 1;
        firstRow_ = static_cast<int>(std::clamp<std::int64_t>(first, INT_MIN, INT_MAX));
        lastRow_ = static_cast<int>(std::clamp<std::int64_t>(last, INT_MIN, INT_MAX));
    }
}

void ChartDrawing::DrawRoutine(ChartSurface& surface, const CRoutine& routine, int fs,
                               std::optional<ChartRect> visible) {
    if (routine.head == nullptr) {
        return;
    }
    ChartDrawing drawing(surface, routine, fs, visible);
    drawing.DrawChain(routine.head);
}

bool ChartDrawing::DrawRoutine(ChartSurface& surface, const CRoutine& routine, int fs,
                               const DrawingProgress& progress) {
    ChartDrawing drawing(surface, routine, fs);
    const std::vector<Piece> pieces = Pieces(routine, fs);
    const int total = static_cast<int>(pieces.size());
    for (int i = 0; i < total; ++i) {
        drawing.DrawPiece(pieces[i]);
        if (progress && !progress(i + 1, total)) {
            return false;
        }
    }
    return true;
}

bool ChartDrawing::Visible(const ChartRect& box) const {
    return !visible_ || visible_->Intersects(box);
}

bool ChartDrawing::TextVisible(ChartPoint at, std::string_view text, int height) const {
    if (!visible_) {
        return true;
    }
    // No character is wider than its height, and a single-byte one is half of that: the
    // byte count times the height is a safe reach to the right.
    const auto reach = static_cast<std::int64_t>(text.size()) * height + height;
    const auto right = static_cast<std::int32_t>(std::min<std::int64_t>(at.x + reach, INT_MAX));
    return Visible({at.x, at.y, right, at.y + height + 2});
}

void ChartDrawing::DrawText(ChartPoint at, std::string_view text, int height, ChartColor color) {
    if (!text.empty() && TextVisible(at, text, height)) {
        surface_.Text(at, text, height, color);
    }
}

void ChartDrawing::DrawLine(std::span<const ChartPoint> points, const ChartPen& pen) {
    if (Visible(Bounds(points))) {
        surface_.Polyline(points, pen);
    }
}

void ChartDrawing::DrawArrowHead(int x, int y, int direction, const ChartPen& pen) {
    const ChartPoint tip{x, y};
    for (const ChartPoint& end : ArrowEnds(x, y, direction)) {
        const std::array<ChartPoint, 2> stroke{tip, end};
        DrawLine(stroke, pen);
    }
}

std::string ChartDrawing::Caption(const COrder& node) const {
    const RoutineKind kind = routine_.Kind();
    switch (node.kind) {
    case ORDER_COMMENT:
        return cp932::Literal("コメント");
    case ORDER_START:
        return kind == RoutineKind::Main         ? cp932::Literal("プログラム開始")
               : kind == RoutineKind::Subroutine ? cp932::Literal("サブルーチン開始")
                                                 : cp932::Literal("関数ルーチン開始");
    case ORDER_END:
        return kind == RoutineKind::Main         ? cp932::Literal("プログラム終了")
               : kind == RoutineKind::Subroutine ? cp932::Literal("サブルーチン終了")
                                                 : cp932::Literal("関数ルーチン終了");
    case ORDER_ASSIGN:
        return cp932::Literal("計算・代入");
    case ORDER_DISPLAY:
        return cp932::Literal("表示");
    case ORDER_INPUT:
        return cp932::Literal("入力：") + node.text;
    case ORDER_IF:
        return cp932::Literal("条件分岐");
    case ORDER_FOR: {
        const auto* loop = dynamic_cast<const COrderFor*>(&node);
        return (loop != nullptr ? loop->countText : std::string()) + cp932::Literal(" 回繰り返し");
    }
    case ORDER_WHILE:
        return cp932::Literal("下の条件の間繰り返し");
    case ORDER_REPEAT:
        return cp932::Literal("繰り返し");
    case ORDER_LOOP_END:
        return EndsRepeatLoop(node) ? cp932::Literal("下の条件になるまで繰り返し") : cp932::Literal("繰り返しここまで");
    case ORDER_JUMP:
        return cp932::Literal("ジャンプ");
    case ORDER_DIRECT:
        return cp932::Literal("直接入力");
    case ORDER_CALL:
        return cp932::Literal("サブルーチン呼び出し");
    case ORDER_JOIN:
    case ORDER_CAPTION:
        return node.text;
    default:
        return cp932::Literal("error!<未定義>");
    }
}

bool ChartDrawing::RowsMayShow(const COrder& node) const {
    // Everything of the node but its back edge or jump line lies between the top of its
    // row and the top of its next's row, or of the row below it: the next of most nodes is
    // one row down (so is an if's NO branch), but the last node of the shorter branch of
    // an if is joined to a join that moved down to the other branch's end.
    if (node.row > lastRow_) {
        return false;
    }
    const int last = node.next != nullptr ? std::max(node.row, node.next->row) : node.row;
    return last >= firstRow_;
}

bool ChartDrawing::MayShow(const COrder& node, int lines) const {
    if (!visible_) {
        return true;
    }
    const ChartPoint topLeft = TopLeft(node, fs_);
    const ChartPoint bottomRight = BottomRight(node, lines, fs_);
    if (Visible({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y})) {
        return true;
    }
    if (fs_ < kTextMinSize) {
        return false;
    }
    // Texts start inside the figure and may run out of it to the right; the second line
    // of four conditions ends above the caption line plus five character heights.
    return Visible({topLeft.x, topLeft.y, INT_MAX, topLeft.y + 5 * fs_ + 8});
}

void ChartDrawing::DrawNode(const COrder& node, int lines) {
    if (MayShow(node, lines)) {
        DrawFigure(node, Caption(node), lines);
    }
}

void ChartDrawing::DrawFigure(const COrder& node, std::string_view caption, int lines) {
    const ChartPoint topLeft = TopLeft(node, fs_);
    const ChartPoint bottomRight = BottomRight(node, lines, fs_);
    const ChartRect figure{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const ChartColor fill = ChartColor::FromColorRef(node.fillColor);
    if (Visible(figure)) {
        if (node.kind == ORDER_START || node.kind == ORDER_END) {
            surface_.RoundRect(figure, 20, 20, fill, kBlackPen);
        } else if (node.kind == ORDER_IF) {
            const int xm = (figure.left + figure.right) / 2;
            const int ym = (figure.top + figure.bottom) / 2;
            const std::array<ChartPoint, 4> diamond{
                {{xm, figure.top}, {figure.right, ym}, {xm, figure.bottom}, {figure.left, ym}}};
            surface_.Polygon(diamond, fill, kNoPen);
        } else {
            surface_.Rectangle(figure, fill, kBlackPen);
        }
    }
    if (fs_ < kTextMinSize) {
        return;
    }
    DrawText(Offset(topLeft, 3, 3), renderer_.Render(caption), fs_, ChartColor::FromColorRef(node.textColor));
    if (lines > 1) {
        DrawSecondLine(node, Offset(topLeft, 3, fs_ + 5));
    }
}

void ChartDrawing::DrawSecondLine(const COrder& node, ChartPoint at) {
    switch (node.kind) {
    case ORDER_ASSIGN:
    case ORDER_DIRECT:
        DrawExpressionLine(node, at, false);
        return;
    case ORDER_DISPLAY:
        DrawExpressionLine(node, at, true);
        return;
    case ORDER_INPUT:
        DrawText(at, Shorten(node.text2, kPromptBytes, cp932::Literal("…")), fs_, kPromptColor);
        return;
    case ORDER_IF:
    case ORDER_WHILE:
        if (const COrderCondition* condition = AsCondition(&node)) {
            DrawConditionLines(*condition, at);
        }
        return;
    case ORDER_LOOP_END:
        if (EndsRepeatLoop(node)) {
            if (const COrderCondition* condition = AsCondition(LoopHead(node))) {
                DrawConditionLines(*condition, at);
            }
            return;
        }
        break;
    default:
        break;
    }
    DrawText(at, Shorten(renderer_.Render(node.text), kContentBytes, cp932::Literal("…")), fs_, kContentColor);
}

void ChartDrawing::DrawExpressionLine(const COrder& node, ChartPoint at, bool display) {
    // Literal parts in the node's colour, items rendered in their own colour, each piece
    // placed one pixel after the previous one; past the width of the figure the line ends
    // with "...".
    const ChartColor literalColor = ChartColor::FromColorRef(node.textColor);
    const int limit = at.x + 12 * fs_;
    int x = at.x;
    auto draw = [&](std::string_view piece, ChartColor color) {
        DrawText({x, at.y}, piece, fs_, color);
        x += surface_.TextWidth(piece, fs_) + 1;
    };
    if (display) {
        DrawText({x, at.y}, cp932::Literal("｢"), fs_, kDisplayBracketColor);
        x += fs_ / 2 + 1;
    }
    std::string_view rest = node.text;
    for (;;) {
        if (x > limit) {
            draw("...", literalColor);
            break;
        }
        const std::size_t open = cp932::Find(rest, kMarker);
        if (open == std::string_view::npos) {
            draw(Shorten(rest, kExpressionBytes, "..."), literalColor);
            break;
        }
        // A literal part too long for the figure ends the line as the last part does, so
        // that it cannot run across the figures beside this one.
        const std::string_view literal = rest.substr(0, open);
        const std::string shortened = Shorten(literal, kExpressionBytes, "...");
        draw(shortened, literalColor);
        if (shortened.size() != literal.size()) {
            break;
        }
        rest.remove_prefix(open + kMarker.size());
        const std::size_t close = cp932::Find(rest, kMarker);
        if (close == std::string_view::npos || close < 1) {
            draw("!error!", literalColor);
            break;
        }
        const std::string item = std::string(kMarker) + std::string(rest.substr(0, close + kMarker.size()));
        rest.remove_prefix(close + kMarker.size());
        draw(renderer_.Render(item), kItemColor);
    }
    if (display) {
        DrawText({x, at.y}, cp932::Literal("｣"), fs_, kDisplayBracketColor);
    }
}

void ChartDrawing::DrawConditionLines(const COrderCondition& condition, ChartPoint at) {
    const int height = ConditionFontHeight(condition.conditionCount, fs_);
    for (const std::string& line : expr::ConditionLines(renderer_, condition)) {
        DrawText(at, line, height, kConditionColor);
        at.y += height;
    }
}

void ChartDrawing::DrawBackEdge(const COrder& loopEnd) {
    const COrder* head = LoopHead(loopEnd);
    if (head == nullptr) {
        return;
    }
    const int depth = static_cast<const COrderLoopEnd&>(loopEnd).depth;
    const int d = depth * 4;
    const int o = 3 * fs_ / 4;
    const ChartPoint a = Offset(TopLeft(loopEnd, fs_), 0, o);
    const ChartPoint b = Offset(TopLeft(*head, fs_), 0, o);
    const ChartPen& pen = depth % 2 != 0 ? kOddDepthPen : kEvenDepthPen;
    const std::array<ChartPoint, 4> edge{{a, {a.x - d, a.y}, {b.x - d, b.y}, b}};
    DrawLine(edge, pen);
    DrawArrowHead(b.x, b.y, ARROW_RIGHT, pen);  // drawn at every size
}

void ChartDrawing::DrawConnector(const COrder& node, int lines) {
    if (node.kind == ORDER_LOOP_END) {
        DrawBackEdge(node);
    }
    const COrder* next = node.next;
    if (next == nullptr) {
        return;
    }
    const int xm = CentreX(node, fs_);
    const int bottom = BottomRight(node, lines, fs_).y;
    const int top = TopLeft(*next, fs_).y;
    if (next->column != node.column) {
        const int xn = CentreX(*next, fs_);
        const std::array<ChartPoint, 3> path{{{xm, bottom}, {xm, top - fs_}, {xn, top - fs_}}};
        DrawLine(path, kBlackPen);
        if (fs_ >= kTextMinSize) {
            DrawArrowHead(xn, top - fs_, ARROW_LEFT);
        }
        return;
    }
    const std::array<ChartPoint, 2> path{{{xm, bottom}, {xm, top}}};
    DrawLine(path, kBlackPen);
    if (fs_ >= kTextMinSize) {
        DrawArrowHead(xm, top, ARROW_DOWN);
    }
}

void ChartDrawing::DrawBranchArrow(const COrderIf& ifNode, bool yes) {
    const ChartPoint topLeft = TopLeft(ifNode, fs_);
    const ChartPoint bottomRight = BottomRight(ifNode, ifNode.lines, fs_);
    const int labelHeight = fs_ * 2 / 3;
    if (yes) {
        const COrder* first = ifNode.next;
        if (first == nullptr) {
            return;
        }
        const int xm = (topLeft.x + bottomRight.x) / 2;
        const int yb = bottomRight.y;
        const int t = TopLeft(*first, fs_).y;
        if (fs_ >= kTextMinSize) {
            DrawText({xm + 5, yb + 5}, "YES", labelHeight, kChartBlack);
        }
        const std::array<ChartPoint, 2> path{{{xm, yb}, {xm, t}}};
        DrawLine(path, kBlackPen);
        if (fs_ >= kTextMinSize) {
            DrawArrowHead(xm, t, ARROW_DOWN);
        }
        return;
    }
    const COrder* first = ifNode.noBranch;
    if (first == nullptr) {
        return;
    }
    const int xr = bottomRight.x;
    const int ym = (topLeft.y + bottomRight.y) / 2;
    const int xn = CentreX(*first, fs_);
    const int t = TopLeft(*first, fs_).y;
    if (fs_ >= kTextMinSize) {
        DrawText({xr + 15, ym - fs_}, "NO", labelHeight, kChartBlack);
    }
    const std::array<ChartPoint, 3> path{{{xr, ym}, {xn, ym}, {xn, t}}};
    DrawLine(path, kBlackPen);
    if (fs_ >= kTextMinSize) {
        DrawArrowHead(xn, t, ARROW_DOWN);
    }
}

void ChartDrawing::DrawJumpLine(const COrderJump& jump) {
    const COrder* target = jump.target;
    if (target != nullptr && jump.jumpType == JUMP_BREAK) {
        target = target->next;  // leaving a loop lands on the node after its end
    }
    if (target == nullptr) {
        return;
    }
    const int o = 3 * fs_ / 4;
    if (jump.jumpType == JUMP_CONTINUE) {
        // The line ends on the loop's back edge.
        const int d = target->kind == ORDER_LOOP_END ? static_cast<const COrderLoopEnd&>(*target).depth * 4 : 0;
        if (target->column != jump.column) {
            const ChartPoint p = ChartLayout::CellPoint(jump, 2, CORNER_BOTTOM_LEFT, fs_);
            const int e = fs_ * 17 / 10;
            const ChartPoint q = TopLeft(*target, fs_);
            const std::array<ChartPoint, 3> path{{{p.x + e, p.y}, {p.x + e, p.y + o}, {q.x - d, p.y + o}}};
            DrawLine(path, kJumpPen);
            if (fs_ >= kTextMinSize) {
                DrawArrowHead(q.x - d, p.y + o, ARROW_LEFT, kJumpPen);
            }
            return;
        }
        const ChartPoint p = Offset(TopLeft(jump, fs_), 0, o);
        const std::array<ChartPoint, 2> path{{p, {p.x - d, p.y}}};
        DrawLine(path, kJumpPen);
        if (fs_ >= kTextMinSize) {
            DrawArrowHead(p.x - d, p.y, ARROW_LEFT, kJumpPen);
        }
        return;
    }
    const int d = jump.lane * 4 + o;
    const ChartPoint a = BottomRight(jump, 1, fs_);
    const ChartPoint b = Offset(BottomRight(*target, 1, fs_), 0, -o);
    if (target->column >= jump.column) {
        const std::array<ChartPoint, 4> path{{a, {a.x + d, a.y}, {b.x + d, b.y}, b}};
        DrawLine(path, kJumpPen);
    } else {
        // Back to a column on the left: below the jump first, then across.
        const int below = a.y + 2 * fs_;
        const std::array<ChartPoint, 6> path{
            {a, {a.x + d, a.y}, {a.x + d, below}, {b.x + d, below}, {b.x + d, b.y}, b}};
        DrawLine(path, kJumpPen);
    }
    if (fs_ >= kTextMinSize) {
        DrawArrowHead(b.x, b.y, ARROW_LEFT, kJumpPen);
    }
}

void ChartDrawing::Reach(const COrder& node, bool noArrow) {
    if (collected_ != nullptr) {
        collected_->push_back(PieceOf(node, noArrow));
    } else if (noArrow) {
        DrawBranchArrow(static_cast<const COrderIf&>(node), false);
    } else {
        DrawNodePiece(node);
    }
}

void ChartDrawing::DrawPiece(const Piece& piece) {
    if (piece.noArrow) {
        DrawBranchArrow(static_cast<const COrderIf&>(*piece.node), false);
    } else if (RowsMayShow(*piece.node)) {
        DrawNodePiece(*piece.node);
    } else {
        DrawFarLines(*piece.node);
    }
}

void ChartDrawing::DrawFarLines(const COrder& node) {
    if (node.kind == ORDER_JUMP) {
        // A next-pass line stays in the jump's own row; leaving a loop goes down to the
        // node after it.
        const auto& jump = static_cast<const COrderJump&>(node);
        if (jump.jumpType != JUMP_CONTINUE && !(jump.jumpType == JUMP_BREAK && node.row > lastRow_)) {
            DrawJumpLine(jump);
        }
    } else if (node.kind == ORDER_LOOP_END && node.row > lastRow_) {
        // A back edge runs up to its head: from above the visible rows it cannot reach them.
        DrawBackEdge(node);
    }
}

void ChartDrawing::DrawNodePiece(const COrder& node) {
    const int lines = ChartLayout::DrawnLines(node);
    DrawNode(node, lines);
    switch (node.kind) {
    case ORDER_IF:
        DrawBranchArrow(static_cast<const COrderIf&>(node), true);
        break;
    case ORDER_END:
        break;  // an end instruction inside the chain has no arrow on
    case ORDER_JUMP:
        DrawJumpLine(static_cast<const COrderJump&>(node));
        break;
    default:
        DrawConnector(node, lines);
        break;
    }
}

ChartDrawing::Piece ChartDrawing::PieceOf(const COrder& node, bool noArrow) const {
    // As RowsMayShow: from the node's row to its next's; the NO branch starts one row down
    // like the YES branch. Lines that leave the node reach further.
    Piece piece{&node, noArrow, node.row, node.row};
    auto reach = [&piece](const COrder* other) {
        if (other != nullptr) {
            piece.firstRow = std::min(piece.firstRow, other->row);
            piece.lastRow = std::max(piece.lastRow, other->row);
        }
    };
    reach(node.next);
    if (node.kind == ORDER_IF) {
        reach(static_cast<const COrderIf&>(node).noBranch);
    } else if (node.kind == ORDER_LOOP_END) {
        reach(LoopHead(node));
    } else if (node.kind == ORDER_JUMP) {
        const auto& jump = static_cast<const COrderJump&>(node);
        // Leaving a loop lands on the node after its end; a line back to the left turns
        // below the jump, within the row under it, as a next-pass line does.
        const COrder* target = jump.target;
        if (target != nullptr && jump.jumpType == JUMP_BREAK) {
            target = target->next;
        }
        reach(target);
        piece.lastRow = std::max(piece.lastRow, node.row + 1);
        if (target != nullptr && jump.jumpType != JUMP_CONTINUE && target->column <= jump.column) {
            // Away from the rows of its two ends, a goto or leave-the-loop line within its
            // column or back to the left is one vertical stretch in its lane beside the
            // target's column.
            piece.throughFirstRow = std::min(node.row + 1, target->row) + 1;
            piece.throughLastRow = std::max(node.row, target->row) - 1;
            piece.throughKey = target->column * 4 + jump.lane;
        }
    }
    return piece;
}

std::vector<ChartDrawing::Piece> ChartDrawing::Pieces(const CRoutine& routine, int fs) {
    std::vector<Piece> pieces;
    if (routine.head == nullptr) {
        return pieces;
    }
    NoSurface nothing;
    ChartDrawing collector(nothing, routine, fs);
    collector.collected_ = &pieces;
    collector.DrawChain(routine.head);
    return pieces;
}

const COrder* ChartDrawing::DrawChain(const COrder* first) {
    // An if pushes a frame and its branches are walked in turn, YES first, instead of
    // recursing, so deep nesting cannot exhaust the stack.
    struct OpenIf {
        const COrderIf* node;
        bool onNoSide;
    };
    std::vector<OpenIf> open;
    // The loop heads met and not yet closed, with their rows, so that the back edge of a
    // loop far below the visible rows is passed over without looking its head up.
    struct OpenLoop {
        const COrder* head;
        int row;
    };
    std::vector<OpenLoop> openLoops;
    const COrder* n = first;
    for (;;) {
        const COrder* after = nullptr;  // the next of the join that ended a branch
        bool branchEnded = false;
        while (n != nullptr) {
            // Most nodes are only passed over: start fetching the next one meanwhile.
            __builtin_prefetch(n->next);
            if (n->kind == ORDER_IF) {
                __builtin_prefetch(static_cast<const COrderIf*>(n)->noBranch);
            }
            // A node's figure, texts and arrow to its next lie between its row and the next
            // one's; a node far from the visible rows is only looked at for the lines that
            // leave it (back edges and jump lines).
            if (RowsMayShow(*n)) {
                Reach(*n, false);
            } else {
                // The back edge of a loop whose head, met earlier in the chain, lies below
                // the visible rows cannot reach them: passed over without looking it up.
                const bool edgeBelow = n->kind == ORDER_LOOP_END && !openLoops.empty() &&
                                       openLoops.back().head == static_cast<const COrderLoopEnd&>(*n).head &&
                                       openLoops.back().row > lastRow_;
                if (!edgeBelow) {
                    DrawFarLines(*n);
                }
            }
            if (IsLoopHeadKind(n->kind)) {
                openLoops.push_back({n, n->row});
            } else if (n->kind == ORDER_LOOP_END && !openLoops.empty()) {
                openLoops.pop_back();
            }
            if (n->kind == ORDER_IF) {
                open.push_back({static_cast<const COrderIf*>(n), false});
            } else if (n->kind == ORDER_JOIN) {
                after = n->next;
                branchEnded = true;
                break;
            }
            n = n->next;  // an end instruction inside the chain goes on, too
        }
        if (!branchEnded) {
            return nullptr;  // the routine's terminating end node
        }
        if (open.empty()) {
            return after;  // the chain was a branch
        }
        OpenIf& frame = open.back();
        if (!frame.onNoSide) {
            frame.onNoSide = true;
            if (RowsMayShow(*frame.node)) {
                Reach(*frame.node, true);
            }
            n = frame.node->noBranch;
            continue;
        }
        open.pop_back();
        n = after;  // the node after the whole if
    }
}

std::optional<ChartRect> ChartDrawing::SelectionRect(const COrder* node, int place, int fs) {
    if (node == nullptr) {
        return std::nullopt;
    }
    // The figure's box as hit testing sees it: the node's lines, one for a repeat-until
    // head, whose conditions are drawn at its loop end.
    const int n = node->kind == ORDER_REPEAT ? 1 : node->lines;
    const ChartPoint bottomRight = ChartLayout::CellPoint(*node, n, CORNER_BOTTOM_RIGHT, fs);
    if (place == PLACE_FIGURE) {
        const ChartPoint topLeft = ChartLayout::CellPoint(*node, n, CORNER_TOP_LEFT, fs);
        return ChartRect{topLeft.x - 5, topLeft.y - 5, bottomRight.x + 5, bottomRight.y + 5};
    }
    if (node->next == nullptr) {
        return std::nullopt;
    }
    const ChartPoint nextTopLeft = ChartLayout::CellPoint(*node->next, n, CORNER_TOP_LEFT, fs);
    return ChartRect{nextTopLeft.x - 5, bottomRight.y + 5, bottomRight.x + 5, nextTopLeft.y - 5};
}

void ChartDrawing::DrawSelection(ChartSurface& surface, const COrder* node, int place, int fs) {
    if (const std::optional<ChartRect> rect = SelectionRect(node, place, fs)) {
        surface.NotXorRectangle(*rect, kHighlightFill, kHighlightPen);
    }
}

ChartRect ChartDrawing::RunFrameRect(const COrder& node, int fs) {
    const int lines = ChartLayout::DrawnLines(node);
    const ChartPoint topLeft = TopLeft(node, fs);
    const ChartPoint bottomRight = BottomRight(node, lines, fs);
    return {topLeft.x - kRunFrameWidth, topLeft.y - kRunFrameWidth, bottomRight.x + kRunFrameWidth,
            bottomRight.y + kRunFrameWidth};
}

void ChartDrawing::DrawRunFrame(ChartSurface& surface, const COrder& node, RunMark mark, int fs) {
    const ChartColor colour = mark == RunMark::Fault ? kFaultFrame : kCurrentFrame;
    surface.Rectangle(RunFrameRect(node, fs), colour, ChartPen::Solid(colour));
}

ChartRect ChartDrawing::BreakpointRect(const COrder& node, int fs) {
    // As large as the caption is high, in the margin left of the figure.
    const int diameter = std::max(fs - 2, 6);
    const ChartPoint topLeft = TopLeft(node, fs);
    const int centreY = topLeft.y + (fs + 8) / 2;
    const int left = topLeft.x - diameter - 3;
    return {left, centreY - diameter / 2, left + diameter, centreY - diameter / 2 + diameter};
}

void ChartDrawing::DrawBreakpoint(ChartSurface& surface, const COrder& node, int fs) {
    const ChartRect dot = BreakpointRect(node, fs);
    const int diameter = dot.right - dot.left;
    surface.RoundRect(dot, diameter, diameter, kBreakpointFill, kBreakpointPen);
}
