/*
 * Tests for the program model, run against a fresh document from OnNewDocument that holds a "main"
 * routine. A CTamar2Doc owns its routines. Each CRoutine keeps its locals and arguments in
 * VariableTables and a doubly linked chain of COrder nodes starting at head. ChainEditor inserts
 * nodes into a gap, the node after which new ones go, and NumberChain then gives every node a
 * serial that ForEachInFileOrder walks. The tests check creation texts, identifier issuing, serial
 * order, which loop a jump leaves, and teardown of very deep chains.
 */
#include <gtest/gtest.h>

#include "model/COrderEnd.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/COrderStart.h"
#include "model/CTamar2Doc.h"
#include "model/CVariableArray.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "support/RecordingHost.h"

namespace {

// Converts a UTF-8 literal with cp932::Literal, so expected Japanese texts compare byte for byte
// with the strings the model holds.
std::string J(const char* utf8) {
    return cp932::Literal(utf8);
}

// Dereferences FindRoutine's result unchecked, so OnNewDocument must have run first; FindRoutine
// returns nullptr for an unknown name.
CRoutine& Main(CTamar2Doc& document) {
    return *document.FindRoutine("main");
}

TEST(Document, NewDocumentHoldsMainWithStartAndEnd) {
    CTamar2Doc document;
    document.OnNewDocument();
    EXPECT_EQ(document.programName, "NewProgram");
    EXPECT_EQ(document.GetTitle(), "NewProgram");
    EXPECT_EQ(document.author, "");
    EXPECT_EQ(document.comment, "");
    EXPECT_EQ(document.japaneseConditions, 1);
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(document.routines.size(), 1u);
    const CRoutine& main = Main(document);
    EXPECT_EQ(main.comment, J("メインルーチンです"));
    EXPECT_EQ(main.isMain, 1);
    EXPECT_EQ(main.returnType, 0);
    EXPECT_EQ(main.document, &document);
    // A new routine's chain is exactly START then END, linked both ways, with no node before START
    // or after END.
    const COrder* start = main.head;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->kind, ORDER_START);
    EXPECT_EQ(start->text, J("以下の内容が実行されます"));
    EXPECT_EQ(start->prev, nullptr);
    const COrder* end = start->next;
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, ORDER_END);
    EXPECT_EQ(end->text, J("ここで止まります"));
    EXPECT_EQ(end->row, 1);
    EXPECT_EQ(end->prev, start);
    EXPECT_EQ(end->next, nullptr);

    document.japaneseConditions = 0;
    document.SetModifiedFlag();
    document.OnNewDocument();  // New keeps the view option and clears the modified flag
    EXPECT_EQ(document.japaneseConditions, 0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.routines.size(), 1u);
}

TEST(Document, RoutinesByKind) {
    CTamar2Doc document;
    document.OnNewDocument();
    // A return type of 3 makes a Function that ends in a return text and gets a retValue local of
    // that type; -1 makes a Subroutine with no locals.
    CRoutine* function = document.AddRoutine(3, "area", {}, "f");
    CRoutine* subroutine = document.AddRoutine(-1, "show", {}, "s");
    EXPECT_EQ(document.routines.front().get(), subroutine);  // added at the head
    EXPECT_EQ(document.FindRoutine("area"), function);
    EXPECT_EQ(document.FindRoutine("none"), nullptr);

    EXPECT_EQ(function->Kind(), RoutineKind::Function);
    EXPECT_EQ(function->head->text, J("retValue に関数の値を代入してください"));
    EXPECT_EQ(function->head->next->text, J("retValue の内容を持って帰ります"));
    const CVariable* retValue = function->FindVariableByName("retValue");
    ASSERT_NE(retValue, nullptr);
    EXPECT_EQ(retValue->type, 3);
    EXPECT_EQ(retValue->comment, J("この変数に関数の値を代入してください"));

    EXPECT_EQ(subroutine->Kind(), RoutineKind::Subroutine);
    EXPECT_EQ(subroutine->head->text, J("以下の内容が実行されます"));
    EXPECT_EQ(subroutine->head->next->text, J("呼ばれた所へ帰ります"));
    EXPECT_TRUE(subroutine->locals.empty());

    // Removing "area" leaves "show" and "main", so two routines remain.
    document.RemoveRoutine("area");
    EXPECT_EQ(document.FindRoutine("area"), nullptr);
    EXPECT_EQ(document.routines.size(), 2u);
}

TEST(Routine, IdentifiersAreIssuedInOrderAndNeverReused) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ASSERT_TRUE(main.AddVariable("a", 1, ""));
    ASSERT_TRUE(main.AddArrayVariable("b", 10, "", 5));
    // Identifiers are decimal strings taken from the routine's counter, one per variable, arrays
    // included.
    EXPECT_EQ(main.FindVariableByName("a")->id, "1");
    EXPECT_EQ(main.FindVariableByName("b")->id, "2");
    EXPECT_EQ(main.FindVariableByName("b")->GetCount(), 5);
    EXPECT_TRUE(main.locals.Remove("2"));
    // Id "2" was freed by the removal, yet the counter has moved on, so "c" gets "3".
    ASSERT_TRUE(main.AddVariable("c", 3, ""));
    EXPECT_EQ(main.FindVariableByName("c")->id, "3");

    // A counter behind the identifiers in use (a damaged file) skips the ones taken.
    main.variableIdCounter = 0;
    // Trace: the counter at 0 offers "1", which "a" holds, so it moves to "2", free since the
    // removal, and "d" takes it.
    ASSERT_TRUE(main.AddVariable("d", 1, ""));
    EXPECT_EQ(main.FindVariableByName("d")->id, "2");
    // Creation order is iteration order.
    std::vector<std::string> names;
    // Iteration follows creation order, not id order: "d" has id 2 but comes after "c" with id 3.
    for (const auto& variable : main.locals) {
        names.push_back(variable->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(Routine, DuplicateNamesAndExhaustedIdentifiers) {
    RecordingHost host;
    CTamar2Doc document;
    // The host is set before the document is built, so the failure message below lands in
    // RecordingHost's list.
    document.host = &host;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ASSERT_TRUE(main.arguments.Add(std::make_unique<CVariable>("x", 1, "", "a1")));
    // With no locals yet, the name is not looked for: an argument's name can be reused.
    EXPECT_TRUE(main.AddVariable("x", 1, ""));
    // A second local named "x" is refused whatever its type.
    EXPECT_FALSE(main.AddVariable("x", 3, ""));
    // The fourth argument supplies the id explicitly; "1" already belongs to the local "x", so the
    // add fails and the table keeps one entry.
    EXPECT_FALSE(main.AddVariable("y", 1, "", "1"));  // an id already in use
    EXPECT_EQ(main.locals.size(), 1u);

    // With the counter at the largest 32-bit value no id can be issued: the add fails, one Stop
    // message is shown and no variable is made.
    main.variableIdCounter = 0xFFFFFFFF;
    EXPECT_FALSE(main.AddVariable("z", 1, ""));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "変数の作り過ぎで問題が発生しました。\n申し訳ありません。もうだめそうです。");
    EXPECT_EQ(host.messages[0].caption, "変数作成不可能");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(main.FindVariableByName("z"), nullptr);
}

TEST(Routine, FindVariableByNameIgnoresSubscriptAndLooksInBothTables) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    const std::string japanese = J("ソー");  // trail bytes "\" and "["
    ASSERT_TRUE(main.AddArrayVariable("arr", 8, "", 3));
    ASSERT_TRUE(main.AddVariable(japanese, 1, ""));
    ASSERT_TRUE(main.arguments.Add(std::make_unique<CVariable>("arg", 3, "", "9")));
    // A subscript such as "[2]" is dropped before lookup, so an element name finds its array.
    EXPECT_EQ(main.FindVariableByName("arr[2]"), main.FindVariableByName("arr"));
    EXPECT_NE(main.FindVariableByName("arr"), nullptr);
    EXPECT_EQ(main.FindVariableByName(japanese)->name, japanese);
    // The name's own bytes include '[', so subscript stripping must step over double-byte
    // characters or the name would be cut short.
    EXPECT_EQ(main.FindVariableByName(japanese + "[1]")->name, japanese);
    // Arguments are searched as well as locals, by name and by id.
    EXPECT_EQ(main.FindVariableByName("arg")->id, "9");
    EXPECT_EQ(main.FindVariableById("9")->name, "arg");
    EXPECT_EQ(main.FindVariableById("1")->name, "arr");
    // Matching is on the whole name: a prefix of "arr" finds nothing.
    EXPECT_EQ(main.FindVariableByName("ar"), nullptr);
}

TEST(VariableTable, ReplaceKeepsThePositionAndTheId) {
    VariableTable table;
    ASSERT_TRUE(table.Add(std::make_unique<CVariable>("a", TYPE_INT, "", "1")));
    ASSERT_TRUE(table.Add(std::make_unique<CVariable>("b", TYPE_INT, "", "2")));
    ASSERT_TRUE(table.Add(std::make_unique<CVariable>("c", TYPE_INT, "", "3")));

    // A scalar becomes an array under the same id, in the middle of the order.
    ASSERT_TRUE(table.Replace(std::make_unique<CVariableArray>("total", TYPE_REAL + TYPE_ARRAY_OFFSET, "x", 5, "2")));
    std::vector<std::string> names;
    for (const auto& variable : table) {
        names.push_back(variable->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "total", "c"}));
    ASSERT_NE(table.Find("2"), nullptr);
    EXPECT_EQ(table.Find("2")->name, "total");
    EXPECT_EQ(table.Find("2")->GetCount(), 5);
    EXPECT_EQ(table.size(), 3u);

    // An unknown id changes nothing.
    EXPECT_FALSE(table.Replace(std::make_unique<CVariable>("d", TYPE_INT, "", "9")));
    EXPECT_EQ(table.Find("9"), nullptr);
    EXPECT_EQ(table.size(), 3u);
    // The replaced entry is removed like any other.
    EXPECT_TRUE(table.Remove("2"));
    EXPECT_EQ(table.Find("2"), nullptr);
}

// Serials of a chain in file order.
std::vector<int> Serials(COrder* start) {
    // Serials in the order ForEachInFileOrder visits the nodes, which the numbering tests compare
    // against a counting sequence.
    std::vector<int> serials;
    ForEachInFileOrder(start, [&serials](COrder* node) { serials.push_back(node->serial); });
    return serials;
}

TEST(Numbering, StartAndEndAreOneAndZero) {
    CTamar2Doc document;
    document.OnNewDocument();
    COrder* start = Main(document).head;
    // Numbering starts at the given value on START, while END always gets 0.
    NumberChain(start, 1);
    EXPECT_EQ(start->serial, 1);
    EXPECT_EQ(start->next->serial, 0);
}

TEST(Numbering, IfNumbersItsNoBranchFirst) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ChainEditor editor(main);
    COrder* comment = editor.AddPlain(main.head, ORDER_COMMENT, "c");
    COrderIf* branch = editor.AddIf(comment, {"a"}, 1);
    // Inserting after the YES join places the node after the whole IF, not inside a branch.
    COrder* after = editor.AddPlain(ChainEditor::YesJoin(*branch), ORDER_ASSIGN, "x");
    NumberChain(main.head, 1);
    const int n = branch->serial;
    // Trace: start 1, comment 2, IF 3, NO caption 4, NO join 5, YES caption 6, YES join 7, assign
    // 8, end 0.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(branch->noBranch->serial, n + 1);                   // "NO 処理"
    EXPECT_EQ(ChainEditor::NoJoin(*branch)->serial, n + 2);       // its join
    EXPECT_EQ(branch->next->serial, n + 3);                       // "YES 処理"
    EXPECT_EQ(ChainEditor::YesJoin(*branch)->serial, n + 4);      // its join
    EXPECT_EQ(after->serial, n + 5);
    EXPECT_EQ(Serials(main.head), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST(Numbering, NestedStructuresAndLoopEnds) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ChainEditor editor(main);
    COrderIf* outer = editor.AddIf(main.head, {"a"}, 1);
    COrderFor* loop = editor.AddFor(outer->noBranch, "3");
    COrderIf* inner = editor.AddIf(loop, {"b"}, 0);
    // A break inside the inner IF's YES branch, still within the FOR.
    editor.AddJump(inner->next, JUMP_BREAK);
    COrderCondition* repeat = editor.AddConditionLoop(outer->next, ORDER_REPEAT, {"c", "d"}, 1);
    NumberChain(main.head, 1);
    // start, IF, NO caption, FOR, inner IF, inner NO caption, inner NO join, inner YES
    // caption, jump, inner YES join, loop end, NO join, YES caption, REPEAT, loop end,
    // YES join, end.
    EXPECT_EQ(Serials(main.head), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}));
    // Each loop end records its loop head's serial as headSerial.
    EXPECT_EQ(ChainEditor::LoopEndOf(*loop)->headSerial, loop->serial);
    EXPECT_EQ(ChainEditor::LoopEndOf(*repeat)->headSerial, repeat->serial);
    // Line counts as set for a REPEAT built with two conditions.
    EXPECT_EQ(ChainEditor::LoopEndOf(*repeat)->lines, 3);
    EXPECT_EQ(repeat->lines, 1);
    EXPECT_EQ(inner->serial, 5);
}

TEST(Editor, InsertingAfterAJoinContinuesAfterTheWholeIf) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ChainEditor editor(main);
    COrderIf* branch = editor.AddIf(main.head, {"a"}, 1);
    COrderJoin* yesJoin = ChainEditor::YesJoin(*branch);
    COrderJoin* noJoin = ChainEditor::NoJoin(*branch);
    COrder* end = yesJoin->next;
    EXPECT_EQ(noJoin->next, end);
    EXPECT_EQ(end->prev, yesJoin);
    // Both joins point on to the new node, while END's prev is the YES join's successor, so only
    // the YES join was END's prev.
    COrder* node = editor.AddPlain(yesJoin, ORDER_DISPLAY, "d");
    EXPECT_EQ(yesJoin->next, node);
    EXPECT_EQ(noJoin->next, node);
    EXPECT_EQ(node->next, end);
    EXPECT_EQ(end->prev, node);
    // Leaving a loop needs a loop end somewhere after the gap.
    EXPECT_EQ(editor.AddJump(node, JUMP_BREAK), nullptr);
    // A FOR creates its index variable "loop00" in main; main has no variables yet, so the index
    // gets id "1" and its reference reads "&%v1|&%".
    COrderFor* loop = editor.AddFor(end->prev, "2", "1");
    EXPECT_EQ(loop->text, J("(カウンタ変数：") + "&%v1|&%)");
    EXPECT_EQ(ChainEditor::LoopEndOf(*loop)->text, J("カウンタ変数：") + "&%v1|&%");
    EXPECT_EQ(main.loopCounter, 1);
    EXPECT_EQ(main.FindVariableByName("loop00")->comment, "loopindex*");
    EXPECT_EQ(loop->indexRef, "&%v" + main.FindVariableByName("loop00")->id + "|&%");
    // A loop that comes later does not hold the gap: leaving it from here means nothing.
    EXPECT_EQ(editor.AddJump(node, JUMP_BREAK), nullptr);
    // A break placed right after the loop head is inside that loop and targets its loop end.
    COrderJump* leave = editor.AddJump(loop, JUMP_BREAK);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->target, ChainEditor::LoopEndOf(*loop));
}

TEST(Editor, ALoopIndexNeverTakesOverAVariableOfTheSameName) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ASSERT_TRUE(main.AddVariable("loop00", TYPE_REAL, ""));
    const std::string learners = main.FindVariableByName("loop00")->id;
    // "loop00" is already a user variable, so the editor moves on to "loop01" and loopCounter ends
    // at 2.
    COrderFor* loop = ChainEditor(main).AddFor(main.head, "3");
    const CVariable* index = main.FindVariableByName("loop01");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->comment, "loopindex*");
    EXPECT_EQ(loop->indexRef, "&%v" + index->id + "|&%");
    EXPECT_NE(index->id, learners);
    EXPECT_EQ(main.loopCounter, 2);
}

TEST(Editor, LeavingALoopTargetsTheInnermostLoopAroundTheGap) {
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ChainEditor editor(main);
    COrderFor* outer = editor.AddFor(main.head, "3");
    COrderCondition* inner = editor.AddConditionLoop(outer, ORDER_WHILE, {"c"}, 1);
    // The IF goes after the FOR head and ahead of the WHILE, so its branches sit in the outer loop
    // only.
    COrderIf* branch = editor.AddIf(outer, {"a"}, 1);  // before the inner loop, in the outer
    COrderJump* fromBranch = editor.AddJump(branch->noBranch, JUMP_CONTINUE);
    ASSERT_NE(fromBranch, nullptr);
    EXPECT_EQ(fromBranch->target, ChainEditor::LoopEndOf(*outer));  // the inner loop comes later
    COrderJump* fromInner = editor.AddJump(inner, JUMP_BREAK);
    ASSERT_NE(fromInner, nullptr);
    EXPECT_EQ(fromInner->target, ChainEditor::LoopEndOf(*inner));
    // After the inner loop end the gap is still inside the outer loop, so a break leaves the outer
    // one.
    COrderJump* afterInner = editor.AddJump(ChainEditor::LoopEndOf(*inner), JUMP_BREAK);
    ASSERT_NE(afterInner, nullptr);
    EXPECT_EQ(afterInner->target, ChainEditor::LoopEndOf(*outer));
    // After the outer loop end no loop surrounds the gap, so no jump is made.
    EXPECT_EQ(editor.AddJump(ChainEditor::LoopEndOf(*outer), JUMP_BREAK), nullptr);
}

TEST(Routine, DestroysDeeplyNestedChainsOnce) {
    // The sanitizer build turns a leak or a double free here into a failure; the depth
    // would overflow the stack of a recursive walk.
    CTamar2Doc document;
    document.OnNewDocument();
    CRoutine& main = Main(document);
    ChainEditor editor(main);
    COrder* gap = main.head;
    // Each pass nests in the previous one: an IF's NO gap holds the next structure, and the WHILE
    // head is the next gap.
    for (int depth = 0; depth < 20000; ++depth) {
        if (depth % 2 == 0) {
            COrderIf* branch = editor.AddIf(gap, {"c"}, 1);
            editor.AddPlain(branch->next, ORDER_ASSIGN, "y");
            gap = branch->noBranch;
        } else {
            gap = editor.AddConditionLoop(gap, ORDER_WHILE, {"w"}, 1);
        }
    }
    std::size_t count = 0;
    ForEachInFileOrder(main.head, [&count](COrder*) { ++count; });
    // Two for START and END, six per IF (head, two captions, two joins, the assign) and two per
    // WHILE (head and loop end).
    EXPECT_EQ(count, 2u + 10000 * 6 + 10000 * 2);
    // DeleteContents frees every routine together with its chain.
    document.DeleteContents();
    EXPECT_TRUE(document.routines.empty());
}

}  // namespace
