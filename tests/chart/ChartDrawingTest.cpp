/*
 * Checks what the chart drawing emits for a routine, by comparing recorded primitives: figures,
 * diamonds, polylines and texts with their places, heights and colors. Most tests build a chain
 * with ChainEditor, lay it out with ChartLayout::LayoutRoutine at a character size, then draw it
 * into a RecordingSurface. Layout always runs before drawing, because the drawing reads the
 * positions that layout stored on the nodes. Other tests cover text shortening, culling to a
 * visible rectangle, drawing piece by piece with a progress callback, very deep nesting, selection
 * highlights and figure captions.
 */
#include "ui/chart/ChartDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/RecordingSurface.h"
#include "model/COrderCondition.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/COrderPlain.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "support/SamplePrograms.h"
#include "ui/chart/ChartLayout.h"

namespace {

// Converts a UTF-8 literal to the cp932 bytes the model holds; used where text goes into a node or
// straight into Shorten.
std::string J(std::string_view utf8) {
    return cp932::Literal(utf8);
}

// The reference form of a variable inside node text; the drawing shows it as the variable's name
// in the item color, so Ref("1") draws as "x" once the fixture has declared x.
std::string Ref(std::string_view id) {
    return "&%v" + std::string(id) + "|&%";
}

// The relation "variable code literal" of a condition.
std::string Cond(std::string_view id, int code, std::string_view literal) {
    // For example Cond("1", 1, "10") gives Ref("1") + "110", which the if test expects drawn as
    // "x＜10" with symbols, or as words when japaneseConditions is 1.
    return Ref(id) + std::to_string(code) + std::string(literal);
}

constexpr ChartColor kGrey{100, 100, 100};
constexpr ChartColor kStartText{200, 0, 0};         // COLORREF 0x0000C8
constexpr ChartColor kConditionText{180, 80, 250};
constexpr ChartColor kItemText{180, 20, 140};
constexpr ChartColor kBracket{190, 75, 255};
// Jump lines use the red pen; loop back edges use kOdd or kEven by the parity of the loop end's
// depth, as the nested-loop test spells out.
constexpr ChartPen kJump{PenStyle::Solid, {250, 50, 50}};
constexpr ChartPen kOdd{PenStyle::Solid, {0, 100, 0}};
constexpr ChartPen kEven{PenStyle::Solid, {20, 20, 160}};

// The two strokes of an arrow head at a tip.
std::vector<Primitive> Arrow(int x, int y, int direction, ChartPen pen = kBlackPen) {
    // Each row holds two (dx, dy) offsets from the tip, one row per direction constant; the down
    // head at (114, 92) in the new-program test ends at (118, 88) and (110, 88).
    static const int ends[4][4] = {{4, 4, -4, 4}, {-4, -4, -4, 4}, {4, -4, -4, -4}, {4, -4, 4, 4}};
    const int* e = ends[direction];
    return {Line({{x, y}, {x + e[0], y + e[1]}}, pen), Line({{x, y}, {x + e[2], y + e[3]}}, pen)};
}

class ChartDrawingTest : public ::testing::Test {
protected:
    // editor_ is built from *main_, so it depends on main_ being declared, and so initialized,
    // before editor_; NewProgram has already filled main_ by then.
    ChartDrawingTest() : main_(NewProgram(document_)), editor_(*main_) {}

    // A new program with symbols in conditions and an integer variable x (id 1).
    static CRoutine* NewProgram(CTamar2Doc& document) {
        document.OnNewDocument();
        // Zero draws relations as symbols (x＜10); the if test later sets 1 and expects the worded
        // form.
        document.japaneseConditions = 0;
        CRoutine* main = document.FindRoutine("main");
        // Being the routine's first variable it gets id 1, which is why Ref("1") and Cond("1",
        // ...) name x.
        main->AddVariable("x", TYPE_INT, "", "1");
        return main;
    }

    // Lays out again on each call, so tests may edit nodes or change fs between draws; an empty
    // visible area draws the whole routine.
    RecordingSurface Draw(int fs, std::optional<ChartRect> visible = std::nullopt) {
        ChartLayout::LayoutRoutine(*main_, fs);
        RecordingSurface surface;
        ChartDrawing::DrawRoutine(surface, *main_, fs, visible);
        return surface;
    }

    // Checks only that each wanted primitive is present, so order and extra primitives are not
    // tested here, and every missing one is reported.
    void ExpectContains(const RecordingSurface& surface, const std::vector<Primitive>& wanted) {
        for (const Primitive& p : wanted) {
            EXPECT_TRUE(surface.Contains(p)) << "missing: " << p;
        }
    }

    // Counts exact matches, used where a line must be drawn once or not at all.
    int CountOf(const RecordingSurface& surface, const Primitive& wanted) {
        return static_cast<int>(std::count(surface.primitives.begin(), surface.primitives.end(), wanted));
    }

    CTamar2Doc document_;
    CRoutine* main_ = nullptr;
    ChainEditor editor_;
};

// Compared as a whole list, so order matters too: at fs 12 a figure is 152 by 32, its two text
// lines start 3 and 17 below its top (23 and 37), and the connector runs 40 pixels from 52 to the
// next row's top at 92.
TEST_F(ChartDrawingTest, NewProgramIsTwoRoundedFiguresAndOneArrow) {
    const RecordingSurface surface = Draw(12);
    const std::vector<Primitive> expected = {
        Round({38, 20, 190, 52}, kChartWhite),
        TextAt({41, 23}, "プログラム開始", 12, kStartText),
        TextAt({41, 37}, "以下の内容が実行されます", 12, kGrey),  // exactly 24 bytes: whole
        Line({{114, 52}, {114, 92}}),
        Line({{114, 92}, {118, 88}}),
        Line({{114, 92}, {110, 88}}),
        Round({38, 92, 190, 124}, kChartWhite),
        TextAt({41, 95}, "プログラム終了", 12, kStartText),
        TextAt({41, 109}, "ここで止まります", 12, kGrey),
    };
    EXPECT_EQ(surface.primitives, expected);
}

// A negative return type makes a subroutine and a positive one a function; the captions change
// with it while sizes follow fs alone.
TEST_F(ChartDrawingTest, StartAndEndCaptionsFollowTheRoutineKind) {
    struct Case {
        int returnType;
        const char* start;
        const char* end;
    };
    for (const Case& c : {Case{-1, "サブルーチン開始", "サブルーチン終了"}, Case{1, "関数ルーチン開始", "関数ルーチン終了"}}) {
        CRoutine* routine = document_.AddRoutine(c.returnType, c.returnType < 0 ? "sub" : "func", {}, "");
        ChartLayout::LayoutRoutine(*routine, 15);
        RecordingSurface surface;
        ChartDrawing::DrawRoutine(surface, *routine, 15);
        const std::vector<std::string> texts = surface.Texts();
        // Four texts: start caption, its second line, end caption, its second line, so the
        // captions are at 0 and 2.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], c.start);
        EXPECT_EQ(texts[2], c.end);
        // At fs 15 the first figure is 188 wide and 38 high.
        EXPECT_EQ(surface.primitives.front(), Round({38, 20, 226, 58}, kChartWhite));
    }
}

// One condition on an if: the diamond sits in column 0, the NO branch in column 1, and both joins
// meet at the node after the if.
TEST_F(ChartDrawingTest, IfDrawsDiamondLabelsBranchArrowsAndTheNoJoinAcrossColumns) {
    editor_.AddIf(main_->head, {Cond("1", 1, "10")}, 1);
    RecordingSurface surface = Draw(12);

    // The if at (0, 1), two lines high; its NO branch in column 1; the end at (0, 4).
    ExpectContains(surface, {
        Diamond({{114, 92}, {190, 108}, {114, 124}, {38, 108}}, {255, 225, 225}),
        TextAt({41, 95}, "条件分岐", 12, {0, 0, 255}),
        TextAt({41, 109}, "もし、x＜10 の時", 12, kConditionText),
        TextAt({119, 129}, "YES", 8, kChartBlack),
        TextAt({205, 96}, "NO", 8, kChartBlack),
        Line({{190, 108}, {296, 108}, {296, 164}}),
        TextAt({223, 167}, "NO 処理", 12, {100, 100, 255}),
        // The NO-side join ends with an arrow across to the node after the if.
        Line({{296, 256}, {296, 296}, {114, 296}}),
        // The YES-side join goes straight down.
        Line({{114, 256}, {114, 308}}),
    });
    // Heads into the YES and NO branch heads, and the left-pointing head where the NO join reaches
    // the column of the if.
    for (const auto& arrow : {Arrow(114, 164, ARROW_DOWN), Arrow(296, 164, ARROW_DOWN), Arrow(114, 296, ARROW_LEFT)}) {
        ExpectContains(surface, arrow);
    }
    // No connector of its own: the only line below the diamond is the YES arrow.
    EXPECT_EQ(CountOf(surface, Line({{114, 124}, {114, 164}})), 1);
    // The YES branch is drawn before the NO arrow.
    const auto at = [&](const Primitive& p) {
        // Index of the first equal primitive; an absent one gives the list's size, which puts it
        // last in the comparison.
        return std::find(surface.primitives.begin(), surface.primitives.end(), p) - surface.primitives.begin();
    };
    EXPECT_LT(at(*surface.FindText("YES 処理ここまで")), at(Line({{190, 108}, {296, 108}, {296, 164}})));

    // Redraws the same chain with worded conditions.
    document_.japaneseConditions = 1;
    surface = Draw(12);
    EXPECT_NE(surface.FindText("もし、x が 10より小さい時"), nullptr);
}

// A for loop holding a while loop whose body is break, continue, a goto back to the for, and an
// end instruction, all in column 0.
TEST_F(ChartDrawingTest, NestedLoopsBackEdgesAndJumpsInOneColumn) {
    COrderFor* outer = editor_.AddFor(main_->head, "3");
    COrderCondition* inner = editor_.AddConditionLoop(outer, ORDER_WHILE, {Cond("1", 1, "10")}, 1);
    COrderJump* leave = editor_.AddJump(inner, JUMP_BREAK);
    COrderJump* again = editor_.AddJump(leave, JUMP_CONTINUE);
    COrderJump* back = editor_.AddJump(again, JUMP_GOTO, outer);
    ASSERT_NE(again, nullptr);
    editor_.AddEnd(back);  // an end instruction inside the chain
    const RecordingSurface surface = Draw(12);

    // Rows: for 1, while 2, jumps 3 to 5, inner end 6, loop ends 7 and 8, end 9.
    // The inner loop end has depth 4 (even), the outer one depth 5 (odd).
    ExpectContains(surface, {
        Line({{38, 533}, {22, 533}, {22, 173}, {38, 173}}, kEven),
        Line({{38, 605}, {18, 605}, {18, 101}, {38, 101}}, kOdd),
        // Leaving the loop lands on the node after the inner loop end (row 8), lane 1.
        Line({{190, 256}, {203, 256}, {203, 607}, {190, 607}}, kJump),
        // Next pass: left to the inner back edge.
        Line({{38, 317}, {22, 317}}, kJump),
        // The goto back to the outer head, lane 3.
        Line({{190, 400}, {211, 400}, {211, 103}, {190, 103}}, kJump),
    });
    for (const auto& arrow : {Arrow(38, 173, ARROW_RIGHT, kEven), Arrow(38, 101, ARROW_RIGHT, kOdd),
                              Arrow(190, 607, ARROW_LEFT, kJump), Arrow(22, 317, ARROW_LEFT, kJump),
                              Arrow(190, 103, ARROW_LEFT, kJump)}) {
        ExpectContains(surface, arrow);
    }
    // Jumps and the inner end instruction have no arrow to their next.
    for (const int bottom : {268, 340, 412, 484}) {
        // At fs 12 row r starts at 20 + 72r and a two-line figure is 32 high, so rows 3 to 6 end
        // at 268, 340, 412 and 484; a connector would run 40 down to the next row.
        EXPECT_EQ(CountOf(surface, Line({{114, bottom}, {114, bottom + 40}})), 0) << bottom;
    }
    // The for has no counter and so is one line, 20 high: its bottom in row 1 is 92 + 20 = 112,
    // and its connector reaches the while at 164.
    EXPECT_EQ(CountOf(surface, Line({{114, 112}, {114, 164}})), 1);  // for (one line: no counter) to while
    // Second lines: the count caption, the while's condition, the jumps' texts.
    EXPECT_NE(surface.FindText("3 回繰り返し"), nullptr);
    EXPECT_NE(surface.FindText("x＜10 の時"), nullptr);
    EXPECT_NE(surface.FindText("今いるループを出る"), nullptr);
}

// The continue and goto sit in the NO branch, column 1, so their jump lines must cross back left
// to column 0.
TEST_F(ChartDrawingTest, JumpsFromABranchToTheLeft) {
    COrderCondition* loop = editor_.AddConditionLoop(main_->head, ORDER_WHILE, {Cond("1", 1, "10")}, 1);
    COrderIf* branch = editor_.AddIf(loop, {Cond("1", 0, "5")}, 1);
    COrderJump* again = editor_.AddJump(branch->noBranch, JUMP_CONTINUE);
    ASSERT_NE(again, nullptr);
    editor_.AddJump(again, JUMP_GOTO, main_->head);
    const RecordingSurface surface = Draw(12);

    // The continue at (1, 4): down from its bottom left plus 20, then left to the back
    // edge of the loop (depth 5).
    ExpectContains(surface, {
        Line({{240, 340}, {240, 349}, {18, 349}}, kJump),
        // The goto at (1, 5), lane 2: below itself, across and up to the start node.
        Line({{372, 400}, {389, 400}, {389, 424}, {207, 424}, {207, 31}, {190, 31}}, kJump),
    });
    ExpectContains(surface, Arrow(18, 349, ARROW_LEFT, kJump));
    ExpectContains(surface, Arrow(190, 31, ARROW_LEFT, kJump));
}

// An if with four conditions; the last argument 0 joins them with または, where the repeat test below
// passes 1 and gets かつ.
TEST_F(ChartDrawingTest, FourConditionsUseTheSmallerFont) {
    struct Case {
        int fs;
        int height;
    };
    COrderIf* branch = editor_.AddIf(main_->head, {Cond("1", 1, "1"), Cond("1", 1, "2"), Cond("1", 1, "3"), Cond("1", 1, "4")}, 0);
    // Each case pairs fs with the smaller line height expected for that fs.
    for (const Case& c : {Case{12, 9}, Case{15, 10}, Case{9, 6}}) {
        SCOPED_TRACE(c.fs);
        const RecordingSurface surface = Draw(c.fs);
        const ChartPoint at = ChartLayout::CellPoint(*branch, 1, CORNER_TOP_LEFT, c.fs);
        // The first condition line starts fs + 5 below the figure's top, as the second line does
        // elsewhere; each further condition steps down by the smaller height.
        const int y = at.y + c.fs + 5;
        ExpectContains(surface, {
            TextAt({at.x + 3, y}, "もし、x＜1", c.height, kConditionText),
            TextAt({at.x + 3, y + c.height}, "または x＜2", c.height, kConditionText),
            TextAt({at.x + 3, y + 2 * c.height}, "または x＜3", c.height, kConditionText),
            TextAt({at.x + 3, y + 3 * c.height}, "または x＜4 の時", c.height, kConditionText),
        });
    }
    // Three conditions keep the character size.
    branch->SetConditionCount(3);
    const RecordingSurface surface = Draw(12);
    const Primitive* last = surface.FindText("または x＜3 の時");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->height, 12);
    // With three conditions the third line is at top 92, plus 17 to the second line, plus two
    // lines of 12: 133.
    EXPECT_EQ(last->points.front().y, 92 + 17 + 2 * 12);
}

// A repeat loop's conditions are drawn on its loop end, below a fixed caption, while the head
// stays one line high.
TEST_F(ChartDrawingTest, RepeatLoopEndShowsItsHeadsConditions) {
    COrderCondition* repeat =
        editor_.AddConditionLoop(main_->head, ORDER_REPEAT, {Cond("1", 2, "0"), Cond("1", 5, "7")}, 1);
    const RecordingSurface surface = Draw(12);
    const COrder* loopEnd = ChainEditor::LoopEndOf(*repeat);
    const ChartPoint at = ChartLayout::CellPoint(*loopEnd, 1, CORNER_TOP_LEFT, 12);
    ExpectContains(surface, {
        Rect({38, 92, 190, 112}, ChartColor::FromColorRef(repeat->fillColor)),  // the head: one line
        TextAt({at.x + 3, at.y + 3}, "下の条件になるまで繰り返し", 12, ChartColor::FromColorRef(loopEnd->textColor)),
        TextAt({at.x + 3, at.y + 17}, "x＞0", 12, kConditionText),
        TextAt({at.x + 3, at.y + 29}, "かつ x≠7 の時", 12, kConditionText),
    });
    // Only the last condition gets the "の時" suffix, so the first must not appear with it.
    EXPECT_EQ(surface.FindText("x＞0 の時"), nullptr);
}

// Shorten keeps at most 22 bytes, cutting only between whole cp932 characters (漢 takes two bytes),
// and adds the ellipsis only when something was dropped.
TEST(ChartDrawingShorten, CutsByWholeCharacters) {
    const std::string ellipsis = J("…");
    const std::string a22(22, 'a');
    const std::string kanji = J("漢");
    struct Case {
        std::string text;
        std::string expected;
    };
    // A two-byte character that starts at byte 22 is kept whole: 21 a + 漢 is 23 bytes yet stays
    // unchanged, and with a b after it the cut keeps 漢 and drops b.
    const Case cases[] = {
        {"", ""},
        {a22, a22},                                              // exactly 22: whole
        {a22 + "b", a22 + ellipsis},                              // 23: cut to 22
        {std::string(21, 'a') + kanji + "b", std::string(21, 'a') + kanji + ellipsis},  // straddles: 23
        {std::string(21, 'a') + kanji, std::string(21, 'a') + kanji},  // ends with the straddling one
        {std::string(20, 'a') + kanji + "b", std::string(20, 'a') + kanji + ellipsis},  // ends at 22
    };
    for (const Case& c : cases) {
        // Failures print the text in UTF-8 so it is readable.
        EXPECT_EQ(ChartDrawing::Shorten(c.text, 22, ellipsis), c.expected) << cp932::ToUtf8(c.text);
    }
}

TEST_F(ChartDrawingTest, InputPromptAndContentLinesAreShortened) {
    // The prompt of 23 bytes is cut to 22 plus the ellipsis, as in Shorten's cases.
    COrder* input = editor_.AddPlain(main_->head, ORDER_INPUT, Ref("1"), std::string(23, 'p'));
    // A comment line of 26 bytes keeps 24, twelve two-byte characters, the length that the start
    // figure's 24-byte line keeps whole; it is in row 2, so its line is at 164 + 17 = 181.
    editor_.AddPlain(input, ORDER_COMMENT, J("これは二十六バイトの注釈文"));
    const RecordingSurface surface = Draw(12);
    ExpectContains(surface, {
        TextAt({41, 95}, "入力：x", 12, {48, 32, 255}),  // COLORREF 0xFF2030
        TextAt({41, 109}, std::string(22, 'p') + "…", 12, {80, 80, 80}),
        TextAt({41, 181}, "これは二十六バイトの注釈…", 12, kGrey),
    });
}

// Second lines of text made of literals and items: each piece is a separate text primitive, one
// pixel of space added before and after every item.
TEST_F(ChartDrawingTest, ExpressionLinesPlaceLiteralsAndItems) {
    struct Piece {
        int x;
        std::string text;
        ChartColor color;
    };
    struct Case {
        const char* name;
        int kind;
        std::string text;
        std::vector<Piece> pieces;
    };
    const ChartColor black = kChartBlack;
    // Widths here are half the height per byte: 6 pixels a byte at fs 12; x0 is 41.
    const Case cases[] = {
        {"assignment", ORDER_ASSIGN, Ref("1") + "=1+" + Ref("1"),
         {{42, "x", kItemText}, {49, "=1+", black}, {68, "x", kItemText}}},
        {"unclosed item", ORDER_ASSIGN, Ref("1") + "=ab&%v1|",
         {{42, "x", kItemText}, {49, "=ab", black}, {68, "!error!", black}}},
        {"empty item", ORDER_DIRECT, "f(&%&%)", {{41, "f(", black}, {54, "!error!", black}}},
        {"display", ORDER_DISPLAY, "\"n=\"+" + Ref("1"),
         // The empty rest after the item still advances one pixel.
         {{41, "｢", kBracket}, {48, "\"n=\"+", black}, {79, "x", kItemText}, {87, "｣", kBracket}}},
        {"long literal", ORDER_DISPLAY, std::string(30, 'z'),
         {{41, "｢", kBracket}, {48, std::string(22, 'z') + "...", black}, {199, "｣", kBracket}}},
        // A literal as long before an item ends the line the same way.
        {"long literal before an item", ORDER_DISPLAY, std::string(30, 'z') + "+" + Ref("1"),
         {{41, "｢", kBracket}, {48, std::string(22, 'z') + "...", black}, {199, "｣", kBracket}}},
        {"literal of 22 bytes before an item", ORDER_ASSIGN, std::string(22, 'z') + Ref("1"),
         {{41, std::string(22, 'z'), black}, {174, "x", kItemText}}},
    };
    // One node is reused: each case changes its kind and text, and Draw lays it out again; its
    // second line is at y 109.
    COrder* node = editor_.AddPlain(main_->head, ORDER_ASSIGN, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->kind = c.kind;
        node->text = c.text;
        const RecordingSurface surface = Draw(12);
        std::vector<Primitive> expected;
        for (const Piece& p : c.pieces) {
            expected.push_back(TextAt({p.x, 109}, p.text, 12, p.color));
        }
        std::vector<Primitive> line;
        for (const Primitive& p : surface.OfKind(Primitive::TEXT)) {
            if (p.points.front().y == 109) {
                line.push_back(p);
            }
        }
        EXPECT_EQ(line, expected);
    }
}

// An assignment of x plus twenty more x: the pieces run past the figure's width and the line must
// end in dots.
TEST_F(ChartDrawingTest, ExpressionLineEndsWithDotsPastTheFigure) {
    std::string text = Ref("1") + "=0";
    for (int i = 0; i < 20; ++i) {
        text += "+" + Ref("1");
    }
    editor_.AddPlain(main_->head, ORDER_ASSIGN, text);
    const RecordingSurface surface = Draw(12);
    std::vector<Primitive> line;
    for (const Primitive& p : surface.OfKind(Primitive::TEXT)) {
        if (p.points.front().y == 109) {
            line.push_back(p);
        }
    }
    ASSERT_GE(line.size(), 3u);
    // 12 pixels beyond x0 per... 144 pixels past x0 41, the place where every piece before the
    // dots must start at or before.
    const int limit = 41 + 12 * 12;
    EXPECT_EQ(line.back().text, "...");
    EXPECT_GT(line.back().points.front().x, limit);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        EXPECT_LE(line[i].points.front().x, limit) << line[i];
    }
}

// At fs 3 and 8 no text is drawn and the only arrow heads are those of loop back edges: two
// strokes per loop end, pointing right, in the loop pens.
TEST(ChartDrawingSmallSizes, OnlyShapesLinesAndBackEdgeArrowHeads) {
    CTamar2Doc document;
    BuildEveryKind(document);
    CRoutine& main = *document.FindRoutine("main");
    int loopEnds = 0;
    // Adds one per loop end in file order; the test needs at least one for the stroke count to
    // mean anything.
    ForEachInFileOrder(main.head, [&](COrder* n) { loopEnds += n->kind == ORDER_LOOP_END; });
    ASSERT_GT(loopEnds, 0);
    for (const int fs : {3, 8}) {
        SCOPED_TRACE(fs);
        ChartLayout::LayoutRoutine(main, fs);
        RecordingSurface surface;
        ChartDrawing::DrawRoutine(surface, main, fs);
        EXPECT_TRUE(surface.Texts().empty());
        int strokes = 0;
        for (const Primitive& p : surface.primitives) {
            if (p.IsArrowStroke()) {
                ++strokes;
                EXPECT_TRUE(p.pen == kOdd || p.pen == kEven) << p;
                EXPECT_EQ(p.points[1].x, p.points[0].x - 4) << "points right";
            }
        }
        // Two strokes for each loop end and none for any other arrow.
        EXPECT_EQ(strokes, 2 * loopEnds);
    }
    // From 9 up, texts and the other arrow heads are back, the labels at 9 * 2 / 3.
    ChartLayout::LayoutRoutine(main, 9);
    RecordingSurface surface;
    ChartDrawing::DrawRoutine(surface, main, 9);
    const Primitive* yes = surface.FindText("YES");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->height, 6);
    // At fs 9 the ordinary black arrow heads are drawn again.
    EXPECT_GT(std::count_if(surface.primitives.begin(), surface.primitives.end(),
                            [](const Primitive& p) { return p.IsArrowStroke() && p.pen == kBlackPen; }),
              0);
}

// Culling must draw, in the same order, every primitive that the full drawing has inside the
// window, and little else.
TEST(ChartDrawingCulling, DrawsExactlyWhatMeetsTheVisibleArea) {
    CTamar2Doc document;
    BuildLarge(document, 400);
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 12);
    RecordingSurface full;
    ChartDrawing::DrawRoutine(full, main, 12);

    // Windows down the whole chart, a little apart so that they start at every place in a
    // row; one beyond the chart's right edge.
    std::vector<ChartRect> windows;
    // Windows 443 pixels apart down the chart, their left edges shifted by top % 300, so they
    // begin at many places within rows; the last one lies past the right edge.
    for (int top = 0; top < main.extentHeight; top += 443) {
        windows.push_back({top % 300, top, top % 300 + 800, top + 600});
    }
    windows.push_back({main.extentWidth, 0, main.extentWidth + 100, 100});
    for (const ChartRect& window : windows) {
        SCOPED_TRACE(testing::PrintToString(window));
        RecordingSurface culled;
        ChartDrawing::DrawRoutine(culled, main, 12, window);
        // Every primitive that meets the window is drawn, in the same order as without one.
        std::vector<Primitive> meeting;
        std::copy_if(full.primitives.begin(), full.primitives.end(), std::back_inserter(meeting),
                     [&](const Primitive& p) { return p.Bounds().Intersects(window); });
        std::vector<Primitive> culledMeeting;
        std::copy_if(culled.primitives.begin(), culled.primitives.end(), std::back_inserter(culledMeeting),
                     [&](const Primitive& p) { return p.Bounds().Intersects(window); });
        EXPECT_EQ(culledMeeting, meeting);
        // Nothing else but texts whose reach was estimated generously.
        for (const Primitive& p : culled.primitives) {
            if (p.kind != Primitive::TEXT) {
                EXPECT_TRUE(p.Bounds().Intersects(window)) << p;
            }
        }
        // Each window draws fewer than a fifth of the full drawing's primitives.
        EXPECT_LT(culled.primitives.size() * 5, full.primitives.size());
    }
}

// Drawn piece by piece, the primitives and their order match a single full draw, and the callback
// is called once per piece.
TEST(ChartDrawingPieces, DrawnOneByOneTheyAreTheWholeDrawing) {
    CTamar2Doc document;
    BuildLarge(document, 400);
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 12);
    RecordingSurface whole;
    ChartDrawing::DrawRoutine(whole, main, 12);
    RecordingSurface pieceByPiece;
    int told = 0;
    // The callback gets the pieces done so far and returns whether to go on; counting the calls
    // shows done rises by one from 1, and the result is true when all pieces are drawn.
    EXPECT_TRUE(ChartDrawing::DrawRoutine(pieceByPiece, main, 12, [&told](int done, int) { return ++told == done; }));
    EXPECT_EQ(pieceByPiece.primitives, whole.primitives);
    EXPECT_EQ(told, static_cast<int>(ChartDrawing::Pieces(main, 12).size()));

    // Stopped after the first piece: the start figure and its arrow, nothing more.
    RecordingSurface stopped;
    // Returning false stops after the first piece and makes DrawRoutine return false.
    EXPECT_FALSE(ChartDrawing::DrawRoutine(stopped, main, 12, [](int, int) { return false; }));
    ASSERT_FALSE(stopped.primitives.empty());
    EXPECT_EQ(stopped.primitives.front(), whole.primitives.front());
    EXPECT_LT(stopped.primitives.size(), 10u);
}

// 20000 nested levels at fs 3, where no texts are drawn.
TEST(ChartDrawingDepth, DeeplyNestedProgramIsDrawnWhole) {
    CTamar2Doc document;
    BuildDeeplyNested(document, 20000);
    CRoutine& main = *document.FindRoutine("main");
    ChartLayout::LayoutRoutine(main, 3);
    std::size_t nodes = 0;
    ForEachInFileOrder(main.head, [&](COrder*) { ++nodes; });

    // Texts and polylines are dropped, so what remains records figures alone and one figure per
    // node can be counted.
    class CountingSurface : public RecordingSurface {
    public:
        void Text(ChartPoint, std::string_view, int, ChartColor) override {}
        void Polyline(std::span<const ChartPoint>, const ChartPen&) override {}
    } surface;
    ChartDrawing::DrawRoutine(surface, main, 3);
    EXPECT_EQ(surface.primitives.size(), nodes);  // one figure per node
}

// A selection draws one not-xor rectangle, grey filled with a dotted pen, around a figure or over
// the gap below it.
TEST(ChartDrawingSelection, HighlightsTheFigureOrTheGap) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrderCondition* repeat = editor.AddConditionLoop(main.head, ORDER_REPEAT, {"a", "b", "c"}, 1);
    ChartLayout::LayoutRoutine(main, 12);
    const COrder* start = main.head;
    const ChartPen dotted{PenStyle::Dotted, kChartBlack};
    const ChartColor grey{240, 240, 240};

    struct Case {
        const COrder* node;
        int place;
        std::optional<ChartRect> rect;
    };
    // The start figure 38, 20, 190, 52 grows by 5 on each side; its gap runs from 57 down to 87, 5
    // above the repeat head's top at 92; a null node or a gap after the last node draws nothing.
    const Case cases[] = {
        {start, PLACE_FIGURE, ChartRect{33, 15, 195, 57}},
        {start, PLACE_GAP, ChartRect{33, 57, 195, 87}},  // down to the repeat head at row 1
        // A repeat head is one line high, as drawn and hit, whatever its lines.
        {repeat, PLACE_FIGURE, ChartRect{33, 87, 195, 117}},
        {nullptr, PLACE_FIGURE, std::nullopt},
        {ChainEditor::LoopEndOf(*repeat)->next, PLACE_GAP, std::nullopt},  // the end: no next
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        ChartDrawing::DrawSelection(surface, c.node, c.place, 12);
        if (!c.rect) {
            EXPECT_TRUE(surface.primitives.empty());
            continue;
        }
        ASSERT_EQ(surface.primitives.size(), 1u);
        const Primitive& p = surface.primitives.front();
        EXPECT_EQ(p.kind, Primitive::NOT_XOR_RECTANGLE);
        EXPECT_EQ(p.rect, *c.rect);
        EXPECT_EQ(p.fill, grey);
        EXPECT_EQ(p.pen, dotted);
    }
}

// Captions of kinds that have no fixed word: a for shows its count, the loop ends their own
// wording, and an unknown kind 13 gives an error caption.
TEST(ChartDrawingCaption, KindsWithoutAFixedWord) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = *document.FindRoutine("main");
    ChainEditor editor(main);
    COrderFor* loop = editor.AddFor(main.head, "10");
    COrderCondition* repeat = editor.AddConditionLoop(loop, ORDER_REPEAT, {"a"}, 1);
    RecordingSurface surface;
    ChartDrawing drawing(surface, main, 12);
    COrderPlain unknown;
    unknown.kind = 13;
    EXPECT_EQ(cp932::ToUtf8(drawing.Caption(*loop)), "10 回繰り返し");
    EXPECT_EQ(cp932::ToUtf8(drawing.Caption(*ChainEditor::LoopEndOf(*loop))), "繰り返しここまで");
    EXPECT_EQ(cp932::ToUtf8(drawing.Caption(*ChainEditor::LoopEndOf(*repeat))), "下の条件になるまで繰り返し");
    EXPECT_EQ(cp932::ToUtf8(drawing.Caption(unknown)), "error!<未定義>");
}

}  // namespace
