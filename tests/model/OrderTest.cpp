/*
 * Checks the flowchart node classes derived from COrder: their default and editing constructors,
 * the fill colour, text colour and line count each kind starts with, how text and condition counts
 * resize a box, and what Clone copies or drops. Nodes are built alone, on the stack or through
 * unique_ptr<COrder>, so base fields are read through the common type and dynamic_cast recovers
 * the subclass for its own fields. No node is linked into a routine: every prev or next handed to
 * a constructor is a local anchor or null.
 */
#include <gtest/gtest.h>

#include "model/COrderCondition.h"
#include "model/COrderEnd.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/COrderPlain.h"
#include "model/COrderStart.h"
#include "model/Cp932.h"

namespace {

// Every default-constructed kind shares the same base values and differs only in kind: COrderPlain
// reports 0, and COrderCondition starts as ORDER_IF just like COrderIf.
TEST(Order, PlainConstructionDefaultsAndKinds) {
    struct Case {
        // Held as unique_ptr<COrder> so that one array can mix the subclasses.
        std::unique_ptr<COrder> node;
        int kind;
    };
    Case cases[] = {
        {std::make_unique<COrderPlain>(), 0},       {std::make_unique<COrderStart>(), ORDER_START},
        {std::make_unique<COrderEnd>(), ORDER_END}, {std::make_unique<COrderCondition>(), ORDER_IF},
        {std::make_unique<COrderIf>(), ORDER_IF},   {std::make_unique<COrderFor>(), ORDER_FOR},
        {std::make_unique<COrderLoopEnd>(), ORDER_LOOP_END}, {std::make_unique<COrderJump>(), ORDER_JUMP},
        {std::make_unique<COrderJoin>(), ORDER_JOIN},
    };
    for (const Case& c : cases) {
        const COrder& node = *c.node;
        EXPECT_EQ(node.kind, c.kind);
        EXPECT_EQ(node.text, "no order");
        EXPECT_EQ(node.text2, "");
        EXPECT_EQ(node.fillColor, 0xC8FFFFu);
        EXPECT_EQ(node.textColor, 0u);
        EXPECT_EQ(node.lines, 1);
        EXPECT_EQ(node.serial, 0);
        EXPECT_EQ(node.column, 0);
        EXPECT_EQ(node.row, 0);
        EXPECT_EQ(node.prev, nullptr);
        EXPECT_EQ(node.next, nullptr);
    }
    // Defaults that only the subclasses have, beyond the shared base fields.
    COrderFor loop;
    EXPECT_EQ(loop.countText, "1");
    EXPECT_EQ(loop.indexRef, "");
    COrderIf branch;
    EXPECT_EQ(branch.andMode, 1);
    EXPECT_EQ(branch.conditionCount, 0);
    EXPECT_EQ(COrderJoin().isNoSide, 0);
}

// The number just before the link pointers becomes the row, which is why every case expects row 1.
// A loop end without text is one line high and with text two, and a join is one line.
TEST(Order, EditingConstructionColoursAndLines) {
    COrderPlain prev;
    struct Case {
        std::unique_ptr<COrder> node;
        COLORREF fill;
        COLORREF text;
        int lines;
    };
    Case cases[] = {
        {std::make_unique<COrderPlain>("x", ORDER_ASSIGN, 0, 1, &prev, nullptr), 0xDDFFFF, 0x000000, 2},
        {std::make_unique<COrderPlain>("x", ORDER_COMMENT, 0, 1, &prev, nullptr), 0xFFFFFF, 0x009900, 2},
        {std::make_unique<COrderPlain>("x", ORDER_INPUT, 0, 1, &prev, nullptr), 0xDDFFFF, 0xFF2030, 2},
        {std::make_unique<COrderStart>("x", 0, 1, nullptr), 0xFFFFFF, 0x0000C8, 2},
        {std::make_unique<COrderEnd>("x", 0, 1, &prev, nullptr), 0xFFFFFF, 0x0000C8, 2},
        {std::make_unique<COrderJump>(JUMP_BREAK, 0, 1, &prev, nullptr), 0xFFFFEE, 0x0000C8, 2},
        {std::make_unique<COrderFor>("", 0, 1, &prev, nullptr), 0xFFF0F0, 0x323296, 2},
        {std::make_unique<COrderLoopEnd>("", 0, 1, &prev, nullptr, nullptr), 0xFFF0F0, 0x32325A, 1},
        {std::make_unique<COrderLoopEnd>("c", 0, 1, &prev, nullptr, nullptr), 0xFFF0F0, 0x32325A, 2},
        {std::make_unique<COrderCondition>("", ORDER_WHILE, 0, 1, &prev, nullptr), 0xFFF0F0, 0xFF0000, 2},
        {std::make_unique<COrderIf>("", 0, 1, &prev, nullptr), 0xE1E1FF, 0xFF0000, 2},
        {std::make_unique<COrderJoin>("x", 0, 1, &prev, nullptr, nullptr), 0xFFFFFF, 0xFF6464, 1},
    };
    for (const Case& c : cases) {
        // The cases share one loop, so the kind is attached to any failure to show which case
        // broke.
        SCOPED_TRACE(c.node->kind);
        EXPECT_EQ(c.node->fillColor, c.fill);
        EXPECT_EQ(c.node->textColor, c.text);
        EXPECT_EQ(c.node->lines, c.lines);
        EXPECT_EQ(c.node->row, 1);
    }
    // COrderStart takes no prev argument, so its prev stays null.
    EXPECT_EQ(COrderStart("x", 0, 0, nullptr).prev, nullptr);
    // A jump's text comes from its jump type and is held as CP932 bytes, so it is compared with
    // the converted literal and not with the UTF-8 source.
    EXPECT_EQ(COrderJump(JUMP_GOTO, 0, 0, nullptr, nullptr).text, cp932::Literal("矢印の先へジャンプ"));
    EXPECT_EQ(COrderJump(JUMP_BREAK, 0, 0, nullptr, nullptr).text, cp932::Literal("今いるループを出る"));
    EXPECT_EQ(COrderJump(JUMP_CONTINUE, 0, 0, nullptr, nullptr).text, cp932::Literal("次の反復へ"));
    EXPECT_EQ(COrderJump(JUMP_CONTINUE, 0, 0, nullptr, nullptr).lane, 0);
}

// COrderFor and COrderLoopEnd size themselves from their text: empty gives 1 line, any text gives
// 2. A plain node keeps what SetLines gave it, so 3 stays 3 after SetText("").
TEST(Order, LoopNodesSizeTheirBoxByTheirText) {
    COrderFor loop;
    COrderLoopEnd loopEnd;
    COrderPlain plain;
    // Both nodes are called through a COrder pointer, so this shows what SetText does when called
    // through the base type.
    for (COrder* node : {static_cast<COrder*>(&loop), static_cast<COrder*>(&loopEnd)}) {
        node->SetText("");
        EXPECT_EQ(node->lines, 1);
        node->SetText("x");
        EXPECT_EQ(node->lines, 2);
    }
    plain.SetLines(3);
    plain.SetText("");
    EXPECT_EQ(plain.lines, 3);
}

TEST(Order, ConditionCountSetsLines) {
    // Lines are the condition count plus one, capped at 4: count 0 gives 1, count 3 gives 4, and
    // count 4 still gives 4.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}};
    for (auto [count, lines] : cases) {
        COrderCondition node;
        node.SetConditionCount(count);
        EXPECT_EQ(node.conditionCount, count);
        EXPECT_EQ(node.lines, lines) << count;
    }
    COrderCondition node;
    // AddCondition stores a text only while one of the four slots is free, so after six calls the
    // count is 4 and "c3" is the last one stored.
    for (int i = 0; i < 6; ++i) {
        node.AddCondition("c" + std::to_string(i));  // the fifth and sixth find no slot
    }
    EXPECT_EQ(node.conditionCount, 4);
    EXPECT_EQ(node.conditions[3], "c3");
}

// Clone copies content and the serial, but every link (prev, next, target, noBranch, head) comes
// back null. The layout state also starts over: column and lane go back to 0 although the jump was
// built at column 3 with lane 2.
TEST(Order, ClonesCopyContentButNoLinks) {
    COrderPlain anchor;
    COrderJump jump(JUMP_CONTINUE, 3, 4, &anchor, &anchor);
    jump.target = &anchor;
    jump.lane = 2;
    jump.serial = 7;
    auto jumpClone = jump.Clone();
    // Clone returns an owning COrder pointer; a dynamic_cast to a reference throws std::bad_cast
    // if the copy had the wrong class, which fails the test.
    auto& copiedJump = dynamic_cast<COrderJump&>(*jumpClone);
    EXPECT_EQ(copiedJump.jumpType, JUMP_CONTINUE);
    EXPECT_EQ(copiedJump.target, nullptr);
    EXPECT_EQ(copiedJump.lane, 0);
    EXPECT_EQ(copiedJump.serial, 7);
    EXPECT_EQ(copiedJump.text, jump.text);
    EXPECT_EQ(copiedJump.column, 0);  // the cell is not copied
    EXPECT_EQ(copiedJump.prev, nullptr);

    COrderIf branch("", 1, 1, &anchor, &anchor);
    branch.AddCondition("a");
    branch.AddCondition("b");
    // Two conditions give 3 lines, and the clone keeps that height and the IF fill colour.
    branch.SetConditionCount(2);
    branch.SetAndMode(0);
    branch.noBranch = &anchor;
    auto ifClone = branch.Clone();
    auto& copiedIf = dynamic_cast<COrderIf&>(*ifClone);
    EXPECT_EQ(copiedIf.conditionCount, 2);
    EXPECT_EQ(copiedIf.conditions[1], "b");
    EXPECT_EQ(copiedIf.andMode, 0);
    EXPECT_EQ(copiedIf.lines, 3);
    EXPECT_EQ(copiedIf.fillColor, 0xE1E1FFu);
    EXPECT_EQ(copiedIf.noBranch, nullptr);
    EXPECT_EQ(copiedIf.next, nullptr);

    COrderFor loop("t", 0, 0, nullptr, nullptr);
    loop.countText = "10";
    // indexRef and counterName are copied as plain strings, byte for byte.
    loop.indexRef = "&%v1|&%";
    loop.counterName = "2";
    auto loopClone = loop.Clone();
    auto& copiedLoop = dynamic_cast<COrderFor&>(*loopClone);
    EXPECT_EQ(copiedLoop.countText, "10");
    EXPECT_EQ(copiedLoop.indexRef, "&%v1|&%");
    EXPECT_EQ(copiedLoop.counterName, "2");
    EXPECT_EQ(copiedLoop.text, "t");

    // The loop end's head points at the loop; the copy drops this link like every other.
    COrderLoopEnd loopEnd("e", 0, 0, nullptr, nullptr, &loop);
    auto loopEndClone = loopEnd.Clone();
    EXPECT_EQ(dynamic_cast<COrderLoopEnd&>(*loopEndClone).head, nullptr);

    // A plain node's clone stays a COrderPlain and keeps its kind, its text2 and the text colour
    // that its kind gave it.
    COrderPlain input("&%v1|&%", ORDER_INPUT, 0, 0, nullptr, nullptr);
    input.text2 = "prompt";
    auto inputClone = input.Clone();
    EXPECT_NE(dynamic_cast<COrderPlain*>(inputClone.get()), nullptr);
    EXPECT_EQ(inputClone->kind, ORDER_INPUT);
    EXPECT_EQ(inputClone->text2, "prompt");
    EXPECT_EQ(inputClone->textColor, 0xFF2030u);
}

}  // namespace
