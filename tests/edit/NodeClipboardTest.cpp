// Copying, cutting and pasting single nodes: what the clipboard takes, and how a paste
// completes the copy into a whole instruction.

#include "edit/EditFixture.h"
#include "edit/NodeClipboard.h"
#include "model/Cp932.h"

namespace {

using chain::J;
using chain::Writer;

// Adds a clipboard to the edit fixture, so after every test here the inherited TearDown still
// checks the main routine's links and that it saves, reads back and saves again to the same bytes.
class Clipboard : public EditFixture {
protected:
    // Refusals are reported to the recording host, so tests read their text and caption from
    // host.messages.
    EditOutcome PasteAfter(COrder* node) { return clipboard.Paste(main, node, &host); }

    NodeClipboard clipboard;
};

TEST_F(Clipboard, PlainNodesArePastedAsTheyAreAndCanBePastedAgain) {
    // The chain is start, input, assignment, end; Last() gives the assignment here, so its prev is
    // the input node that is copied.
    COrder* input = Writer(main).Input("v", "p").Assign("a").Last()->prev;
    ASSERT_TRUE(clipboard.Copy(*input));
    // One copy serves two pastes: the clipboard keeps its node after a paste, so the second
    // inserts another input after the first pasted one, giving three inputs in all.
    const EditOutcome first = PasteAfter(main.head);
    const EditOutcome second = PasteAfter(main.head->next);
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(second.changed);
    // A null select means the editor leaves the selection where it was.
    EXPECT_EQ(first.select, nullptr);  // the selection stays
    EXPECT_EQ(Chain(), "start input v/p input v/p input v/p a end");
    EXPECT_EQ(main.head->next->textColor, input->textColor);
    EXPECT_TRUE(clipboard.HasNode());
}

// A copied loop end copies its loop's head; the paste is an empty loop with the head's settings.
TEST_F(Clipboard, LoopEndPastesAnEmptyLoop) {
    Writer(main).Loop(ORDER_REPEAT, {"r1", "r2"}, 0, [](Writer& body) { body.Assign("a"); });
    COrder* head = main.head->next;
    // Copying the loop end puts the loop's head in the clipboard, so the paste yields a whole
    // repeat loop with no body.
    ASSERT_TRUE(clipboard.Copy(*ChainEditor::LoopEndOf(*head)));
    EXPECT_EQ(clipboard.Node()->kind, ORDER_REPEAT);
    PasteAfter(main.head);
    EXPECT_EQ(Chain(), "start repeat { } until r1 or r2 repeat { a } until r1 or r2 end");
    COrder* pasted = main.head->next;
    EXPECT_EQ(pasted->lines, 1);
    EXPECT_EQ(pasted->next->lines, 3);
    EXPECT_EQ(pasted->textColor, head->textColor);
}

TEST_F(Clipboard, CountedLoopPastesWithANewIndexVariable) {
    const std::string counter = chain::AddVariable(main, "i", TYPE_INT);
    Writer(main).For("4", counter, [](Writer& body) { body.Assign("a"); });
    auto* head = static_cast<COrderFor*>(main.head->next);
    // The one loop written so far has taken a counter step; the paste must take another, making a
    // fresh index variable so that the two loops never share an index.
    ASSERT_EQ(main.loopCounter, 1);
    clipboard.Copy(*head);
    PasteAfter(ChainEditor::LoopEndOf(*head));
    auto* pasted = static_cast<COrderFor*>(ChainEditor::LoopEndOf(*head)->next);
    ASSERT_EQ(pasted->kind, ORDER_FOR);
    EXPECT_EQ(Chain(), "start for 4 { a } for 4 { } end");
    EXPECT_EQ(main.loopCounter, 2);
    const CVariable* index = main.FindVariableByName("loop01");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->comment, "loopindex*");
    EXPECT_EQ(pasted->indexRef, "&%v" + index->id + "|&%");
    EXPECT_NE(pasted->indexRef, head->indexRef);
    // The user's counter variable is shared by both loops; only the index reference is new.
    EXPECT_EQ(pasted->counterName, counter);
    EXPECT_EQ(pasted->text, head->text);
    // The pasted loop end names the counter in the same reference form as the index, built from
    // the counter's identifier.
    EXPECT_EQ(ChainEditor::LoopEndOf(*pasted)->text, J("カウンタ変数：") + "&%v" + counter + "|&%");
}

// A counted loop whose counter was deleted since the copy is not pasted: it would count
// with a variable the routine no longer has.
TEST_F(Clipboard, CountedLoopWhoseCounterWasDeletedIsRefused) {
    const std::string counter = chain::AddVariable(main, "i", TYPE_INT);
    Writer(main).For("4", counter, [](Writer&) {});
    clipboard.Copy(*main.head->next);
    const std::string before = Chain();
    // Removing the counter after the copy leaves the clipboard's loop pointing at a variable the
    // routine no longer has.
    ASSERT_TRUE(main.locals.Remove(counter));
    EXPECT_FALSE(PasteAfter(main.head).changed);
    EXPECT_EQ(Chain(), before);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "ループに使用する変数にエラー");
    EXPECT_EQ(host.messages[0].caption, "注意");
    // Clear empties the clipboard, so HasNode reports false afterwards.
    clipboard.Clear();
    EXPECT_FALSE(clipboard.HasNode());
}

TEST_F(Clipboard, WhileLoopAndBranchPasteWithTheirConditionsAndEmptyInsides) {
    Writer(main)
        .If({"c1", "c2", "c3"}, 0, [](Writer& yes, Writer& no) {
            yes.Assign("y");
            no.Assign("n");
        })
        .Loop(ORDER_WHILE, {"w"}, 1, [](Writer& body) { body.Assign("b"); });
    auto* branch = static_cast<COrderIf*>(main.head->next);
    COrder* whileHead = ChainEditor::YesJoin(*branch)->next;
    clipboard.Copy(*branch);
    PasteAfter(main.head);
    clipboard.Copy(*whileHead);
    PasteAfter(main.head);
    // Both pastes go right after start, so the later-pasted while comes first; each copy keeps its
    // conditions but gets empty insides.
    EXPECT_EQ(Chain(), "start while w { } if c1 or c2 or c3 {} else {} if c1 or c2 or c3 {y} else {n} while w { b } end");
    // The order is start, while head, its loop end, then the pasted branch.
    const auto* pasted = static_cast<COrderIf*>(main.head->next->next->next);
    EXPECT_EQ(pasted->lines, 4);
    EXPECT_EQ(pasted->fillColor, branch->fillColor);
    // The pasted branch keeps its YES caption and NO join texts.
    EXPECT_EQ(pasted->next->text, J("YES 処理"));
    EXPECT_EQ(ChainEditor::NoJoin(*pasted)->text, J("NO 処理ここまで"));
}

TEST_F(Clipboard, LeaveTheLoopFindsItsLoopAroundTheGapOrIsRefused) {
    COrder* jump = nullptr;
    // The loop body holds only the break, so the jump's prev is the loop head and its next is the
    // loop end.
    Writer(main).For("2", "", [&](Writer& body) { jump = body.Jump(JUMP_BREAK).Last(); }).Assign("a");
    COrder* loopEnd = jump->next;
    COrder* head = jump->prev;
    clipboard.Copy(*jump);

    // Pasted inside the loop, the break finds its loop at once and targets the loop end, so
    // nothing is left to pick.
    const EditOutcome inside = PasteAfter(head);
    ASSERT_TRUE(inside.changed);
    EXPECT_EQ(static_cast<COrderJump*>(head->next)->target, loopEnd);
    EXPECT_EQ(inside.pickTarget, nullptr);

    // Each refused paste adds one message, which gives the count of two checked below.
    for (COrder* outside : {main.head, loopEnd}) {  // before the loop and after it
        EXPECT_FALSE(PasteAfter(outside).changed);
    }
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "ここはループの中ではありません");
    EXPECT_EQ(host.messages[0].caption, "注意");
    EXPECT_EQ(Chain(), "start for 2 { break break } a end");
}

// A pasted goto gets no target: the learner picks it, as for a new goto.
TEST_F(Clipboard, PastedGotoStartsPicking) {
    // The goto aims at the assignment a, so the test can see that the original's target survives
    // the paste.
    COrder* a = Writer(main).Assign("a").Last();
    COrderJump* jump = ChainEditor(main).AddJump(a, JUMP_GOTO, a);
    clipboard.Copy(*jump);
    const EditOutcome outcome = PasteAfter(main.head);
    ASSERT_NE(outcome.pickTarget, nullptr);
    EXPECT_TRUE(outcome.newJump);
    EXPECT_EQ(outcome.pickTarget, main.head->next);
    // The pasted jump starts without a target, which the learner then picks.
    EXPECT_EQ(outcome.pickTarget->target, nullptr);
    EXPECT_EQ(jump->target, a);
}

// After a branch's own figure or the routine's last node a paste would break the chain.
TEST_F(Clipboard, PasteRefusedAfterABranchAndAfterTheLastNode) {
    Writer(main).If({"c"}, 1, [](Writer&, Writer&) {}).Assign("a");
    // The assignment follows the branch's YES join; its next is the routine's last node.
    COrder* a = ChainEditor::YesJoin(*static_cast<COrderIf*>(main.head->next))->next;
    clipboard.Copy(*a);
    for (COrder* node : {main.head->next, a->next}) {
        // Both the branch figure and the last node are refused before any paste is tried.
        EXPECT_FALSE(NodeClipboard::CanPasteAfter(node));
        EXPECT_FALSE(PasteAfter(node).changed);
    }
    EXPECT_EQ(Chain(), "start if c {} else {} a end");
}

TEST_F(Clipboard, StartCaptionsAndJoinsAreNotCopied) {
    Writer(main).If({"c"}, 1, [](Writer&, Writer&) {});
    auto* branch = static_cast<COrderIf*>(main.head->next);
    // The start, both side captions and both joins are tried in turn.
    for (COrder* node : {main.head, branch->next, branch->noBranch, static_cast<COrder*>(ChainEditor::YesJoin(*branch)),
                         static_cast<COrder*>(ChainEditor::NoJoin(*branch))}) {
        // Each pass first fills the clipboard with the branch, so a refused copy is seen to empty
        // it.
        ASSERT_TRUE(clipboard.Copy(*branch));
        EXPECT_FALSE(clipboard.Copy(*node));
        EXPECT_FALSE(clipboard.HasNode());
    }
    // With the clipboard empty, a paste changes nothing.
    EXPECT_FALSE(PasteAfter(main.head).changed);
}

// Subroutine calls are only read from files; the clipboard takes them but pastes nothing.
TEST_F(Clipboard, CallIsNotPasted) {
    COrder* call = Writer(main).Plain(ORDER_CALL, "sub()").Last();
    // The copy is taken, but the paste below changes nothing.
    clipboard.Copy(*call);
    EXPECT_FALSE(PasteAfter(main.head).changed);
    EXPECT_EQ(Chain(), "start sub() end");
}

TEST_F(Clipboard, CutCopiesThenDeletes) {
    Writer(main).For("2", "", [](Writer& body) { body.Assign("a"); }).Assign("z");
    COrder* head = main.head->next;
    // Cutting the loop end removes the loop's head and end but leaves its body a in place; the
    // clipboard holds the head.
    const EditOutcome cut = clipboard.Cut(editor, ChainEditor::LoopEndOf(*head));
    EXPECT_TRUE(cut.changed);
    EXPECT_EQ(Chain(), "start a z end");
    EXPECT_EQ(clipboard.Node()->kind, ORDER_FOR);
    PasteAfter(main.head->next);
    EXPECT_EQ(Chain(), "start a for 2 { } z end");

    // The last node is copied, but stays.
    COrder* last = main.head->next->next->next->next->next;
    ASSERT_EQ(last->next, nullptr);
    // The last node goes into the clipboard, but its deletion is refused, so the cut reports no
    // change.
    EXPECT_FALSE(clipboard.Cut(editor, last).changed);
    EXPECT_EQ(clipboard.Node()->kind, ORDER_END);
}

}  // namespace
