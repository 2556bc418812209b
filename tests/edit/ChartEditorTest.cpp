// Inserting, changing and deleting instructions on small programs: the chain afterwards,
// what was selected, which dialog was asked, and the messages.

#include <algorithm>
#include <functional>
#include <iterator>

#include "edit/EditFixture.h"
#include "model/Cp932.h"

namespace {

using chain::J;
using chain::Writer;

// ---------------------------------------------------------------------------------------
// Insert

struct InsertCase {
    // One row of the insert table. code is the INSERT_* command; answer queues the scripted dialog
    // reply before the insert, or is null when no dialog is expected; selectedKind is the kind of
    // node the edit should select.
    const char* name;
    int code;
    std::function<void(ScriptedEditDialogs&)> answer;
    const char* dialog;   // the dialog asked, or "" for none
    const char* heading;  // its prompt or caption (UTF-8), or ""
    const char* chain;    // the chain afterwards
    int selectedKind;
};

// Lets gtest print a case by its name in messages instead of dumping the struct's bytes.
void PrintTo(const InsertCase& insert, std::ostream* out) {
    *out << insert.name;
}

// Built once as a function-local static and shared by both instantiations. Every case inserts
// after "a" in "start a=1 end"; "if" selects the YES caption and "end" in the middle shows as
// "END".
const std::vector<InsertCase>& InsertCases() {
    static const std::vector<InsertCase> cases = {
        {"comment", INSERT_COMMENT, [](auto& d) { d.lines.push_back("note"); }, "line", "コメントを入れて下さい",
         "start a=1 #note end", ORDER_COMMENT},
        {"end", INSERT_END, nullptr, "", "", "start a=1 END end", ORDER_END},
        {"assign", INSERT_ASSIGN, [](auto& d) { d.assignments.push_back("b=2"); }, "assignment", "",
         "start a=1 b=2 end", ORDER_ASSIGN},
        {"display", INSERT_DISPLAY, [](auto& d) { d.displays.push_back("x"); }, "display", "", "start a=1 print x end",
         ORDER_DISPLAY},
        {"input", INSERT_INPUT, [](auto& d) { d.inputs.push_back(InputAnswer{"v", "p"}); }, "input", "",
         "start a=1 input v/p end", ORDER_INPUT},
        {"if", INSERT_IF, [](auto& d) { d.conditions.push_back(ConditionAnswer{{"c1", "c2"}, 0}); }, "conditions",
         "条件分岐「もし、下の条件だったら･･･」", "start a=1 if c1 or c2 {} else {} end", ORDER_CAPTION},
        {"counted loop", INSERT_FOR, [](auto& d) { d.counts.push_back(RepeatAnswer{"3", ""}); }, "count", "",
         "start a=1 for 3 { } end", ORDER_FOR},
        {"while", INSERT_WHILE, [](auto& d) { d.conditions.push_back(ConditionAnswer{{"c"}, 1}); }, "conditions",
         "下の条件の間、繰り返し･･･", "start a=1 while c { } end", ORDER_WHILE},
        {"repeat", INSERT_REPEAT, [](auto& d) { d.conditions.push_back(ConditionAnswer{{"c", "d"}, 1}); }, "conditions",
         "下の条件になるまで繰り返し･･･", "start a=1 repeat { } until c and d end", ORDER_REPEAT},
        {"goto", INSERT_GOTO, nullptr, "", "", "start a=1 goto end", ORDER_JUMP},
    };
    return cases;
}

// Keeps only the cases that ask a dialog, since only those can be cancelled. CancelInsert queues
// no answer and expects nothing to be inserted.
std::vector<InsertCase> CasesWithADialog() {
    std::vector<InsertCase> cases;
    std::copy_if(InsertCases().begin(), InsertCases().end(), std::back_inserter(cases),
                 [](const InsertCase& c) { return *c.dialog != '\0'; });
    return cases;
}

// gtest test names may hold only letters, digits and underscores, so spaces become '_', as in
// "counted loop" → "counted_loop".
std::string CaseName(const ::testing::TestParamInfo<InsertCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// One fixture class serves both parameterised suites; the CancelInsert alias gives the second
// suite its own name.
class Insert : public EditFixture, public ::testing::WithParamInterface<InsertCase> {};
using CancelInsert = Insert;

TEST_P(Insert, AsksItsDialogAndSplicesTheInstructionIn) {
    const InsertCase& insert = GetParam();
    COrder* a = Writer(main).Assign("a=1").Last();
    // Cases without a dialog have no answer to queue.
    if (insert.answer) {
        insert.answer(dialogs);
    }
    const EditOutcome outcome = editor.InsertAfter(a, insert.code);
    EXPECT_EQ(Chain(), insert.chain);
    EXPECT_TRUE(outcome.changed);
    ASSERT_NE(outcome.select, nullptr);
    EXPECT_EQ(outcome.select->kind, insert.selectedKind);
    if (*insert.dialog == '\0') {
        EXPECT_TRUE(dialogs.calls.empty());
    } else {
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].dialog, insert.dialog);
        // An empty heading stays ""; any other is passed through J before comparing with what the
        // dialog recorded.
        EXPECT_EQ(dialogs.calls[0].heading, *insert.heading == '\0' ? "" : J(insert.heading));
        EXPECT_EQ(dialogs.calls[0].preset, "");
    }
    // Only a goto comes back asking the caller to pick a target, and only then is the jump flagged
    // as new.
    EXPECT_EQ(outcome.pickTarget != nullptr, insert.code == INSERT_GOTO);
    EXPECT_EQ(outcome.newJump, insert.code == INSERT_GOTO);
}

TEST_P(CancelInsert, CreatesNothing) {
    const InsertCase& insert = GetParam();
    COrder* a = Writer(main).Assign("a=1").Last();
    // The first try has no answer and no variable made, so nothing changed and nothing is
    // selected.
    EditOutcome outcome = editor.InsertAfter(a, insert.code);
    EXPECT_EQ(Chain(), "start a=1 end");
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.select, nullptr);

    // A variable made in the dialog's picker stays, so the routine did change.
    dialogs.variablesChanged = true;
    outcome = editor.InsertAfter(a, insert.code);
    EXPECT_EQ(Chain(), "start a=1 end");
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.select, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Codes, Insert, ::testing::ValuesIn(InsertCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Codes, CancelInsert, ::testing::ValuesIn(CasesWithADialog()), CaseName);

using InsertAfter = EditFixture;

// With andMode 1 and two conditions, the branch box is 3 lines. The YES caption is selected, and
// each caption and join carries a fixed text.
TEST_F(InsertAfter, BranchGetsCaptionsAndJoinsInTheirColours) {
    dialogs.conditions.push_back(ConditionAnswer{{"c1", "c2"}, 1});
    const EditOutcome outcome = editor.InsertAfter(main.head, INSERT_IF);
    auto* branch = static_cast<COrderIf*>(main.head->next);
    ASSERT_EQ(branch->kind, ORDER_IF);
    EXPECT_EQ(outcome.select, branch->next);
    EXPECT_EQ(branch->lines, 3);
    const COrderJoin* yes = ChainEditor::YesJoin(*branch);
    const COrderJoin* no = ChainEditor::NoJoin(*branch);
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(branch->next->text, J("YES 処理"));
    EXPECT_EQ(branch->noBranch->text, J("NO 処理"));
    EXPECT_EQ(yes->text, J("YES 処理ここまで"));
    EXPECT_EQ(no->text, J("NO 処理ここまで"));
    EXPECT_EQ(no->isNoSide, 1);
    // The two captions and two joins share the same fill and text colours.
    for (const COrder* companion : std::vector<const COrder*>{branch->next, branch->noBranch, yes, no}) {
        EXPECT_EQ(companion->fillColor, 0xFFFFFFu);
        EXPECT_EQ(companion->textColor, 0xFF6464u);
    }
}

// With loopCounter at 4, the new index variable is named "loop04", typed int, commented
// "loopindex*", and the counter moves on to 5.
TEST_F(InsertAfter, CountedLoopWithCounterGetsItsTextsAndANewIndexVariable) {
    const std::string counter = chain::AddVariable(main, "i", TYPE_INT);
    main.loopCounter = 4;
    dialogs.counts.push_back(RepeatAnswer{"10", counter});
    editor.InsertAfter(main.head, INSERT_FOR);
    auto* head = static_cast<COrderFor*>(main.head->next);
    ASSERT_EQ(head->kind, ORDER_FOR);
    const COrderLoopEnd* loopEnd = ChainEditor::LoopEndOf(*head);
    ASSERT_EQ(head->next, loopEnd);
    // Texts refer to the counter by its id, wrapped as "&%v" + id + "|&%". The head's text adds
    // parentheses and both boxes grow to 2 lines.
    const std::string ref = "&%v" + counter + "|&%";
    EXPECT_EQ(head->counterName, counter);
    EXPECT_EQ(head->text, J("(カウンタ変数：") + ref + ")");
    EXPECT_EQ(loopEnd->text, J("カウンタ変数：") + ref);
    EXPECT_EQ(head->lines, 2);
    EXPECT_EQ(loopEnd->lines, 2);
    EXPECT_EQ(head->countText, "10");
    const CVariable* index = main.FindVariableByName("loop04");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->type, TYPE_INT);
    EXPECT_EQ(index->comment, "loopindex*");
    EXPECT_EQ(head->indexRef, "&%v" + index->id + "|&%");
    EXPECT_EQ(main.loopCounter, 5);
}

// A repeat head stays 1 line while its loop end, which shows the two conditions, takes 3. The head
// gets its own text colour.
TEST_F(InsertAfter, RepeatLoopShowsItsConditionsAtItsEnd) {
    dialogs.conditions.push_back(ConditionAnswer{{"c", "d"}, 1});
    editor.InsertAfter(main.head, INSERT_REPEAT);
    COrder* head = main.head->next;
    EXPECT_EQ(head->lines, 1);
    EXPECT_EQ(head->next->lines, 3);
    EXPECT_EQ(head->textColor, 0x005A5Au);
}

// The gap below either join of a branch is the gap after the whole branch.
TEST_F(InsertAfter, GapBelowAJoinGoesAfterTheWholeBranch) {
    Writer(main).If({"c"}, 1, [](Writer& yes, Writer& no) {
        yes.Assign("y");
        no.Assign("n");
    });
    auto* branch = static_cast<COrderIf*>(main.head->next);
    COrderJoin* yesJoin = ChainEditor::YesJoin(*branch);
    COrderJoin* noJoin = ChainEditor::NoJoin(*branch);
    // Whether the gap is taken below the YES join or the NO join, the new node lands right after
    // the branch with the YES join as its prev. The second insert thus comes before the first:
    // "after2 after1".
    for (auto [join, text] : {std::pair{yesJoin, "after1"}, std::pair{noJoin, "after2"}}) {
        dialogs.assignments.push_back(text);
        const EditOutcome outcome = editor.InsertAfter(join, INSERT_ASSIGN);
        EXPECT_EQ(yesJoin->next, outcome.select);
        EXPECT_EQ(noJoin->next, outcome.select);
        EXPECT_EQ(outcome.select->prev, yesJoin);
    }
    EXPECT_EQ(Chain(), "start if c {y} else {n} after2 after1 end");
}

// A leave or next-pass jump belongs to the innermost loop around its gap: a loop that only
// comes later along next does not hold it.
TEST_F(InsertAfter, LeaveAndNextPassJumpsTargetTheInnermostLoopAroundTheGap) {
    COrder* inFirst = nullptr;
    // The chain reads "for 2 { a } b while c { d }"; the while comes after the for along next,
    // outside it.
    Writer(main)
        .For("2", "", [&](Writer& body) { inFirst = body.Assign("a").Last(); })
        .Assign("b")
        .Loop(ORDER_WHILE, {"c"}, 1, [](Writer& body) { body.Assign("d"); });
    // The node after "a" is the for loop's end.
    COrder* firstEnd = inFirst->next;

    // The gap after the for's end lies outside every loop; the later while does not count, so the
    // break is refused with one message.
    const EditOutcome leave = editor.InsertAfter(firstEnd, INSERT_BREAK);
    EXPECT_EQ(leave.select, nullptr);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "ここはループの中ではありません");
    // Inside the for, a continue targets that loop's end and gets its fixed text.
    const EditOutcome next = editor.InsertAfter(inFirst, INSERT_CONTINUE);
    ASSERT_NE(next.select, nullptr);
    EXPECT_EQ(static_cast<COrderJump*>(next.select)->target, firstEnd);
    EXPECT_EQ(next.select->text, J("次の反復へ"));
    EXPECT_EQ(Chain(), "start for 2 { a continue } b while c { d } end");
}

// "a" follows an empty for loop, so its gap lies in no loop. Both break and continue are refused,
// one information message each with caption 注意.
TEST_F(InsertAfter, LeaveTheLoopOutsideEveryLoopIsRefusedWithAMessage) {
    COrder* a = Writer(main).For("2", "", [](Writer&) {}).Assign("a").Last();
    for (int code : {INSERT_BREAK, INSERT_CONTINUE}) {
        const EditOutcome outcome = editor.InsertAfter(a, code);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.select, nullptr);
    }
    EXPECT_EQ(Chain(), "start for 2 { } a end");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "ここはループの中ではありません");
    EXPECT_EQ(host.messages[0].caption, "注意");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
}

TEST_F(InsertAfter, EndInTheMiddleKeepsTheChainGoingOn) {
    // Last() is "b", so a is the node before it and the END goes between the two.
    COrder* a = Writer(main).Assign("a").Assign("b").Last()->prev;
    COrder* b = a->next;
    const EditOutcome outcome = editor.InsertAfter(a, INSERT_END);
    ASSERT_EQ(outcome.select->kind, ORDER_END);
    EXPECT_EQ(outcome.select->next, b);
    EXPECT_EQ(b->prev, outcome.select);
    // The inserted end takes its text from the routine's EndText(), and links both ways with "b".
    EXPECT_EQ(outcome.select->text, main.EndText());
}

TEST_F(InsertAfter, NewGotoHasNoTargetUntilPicked) {
    // The new goto is its own pickTarget and has no target until the caller picks one.
    const EditOutcome outcome = editor.InsertAfter(main.head, INSERT_GOTO);
    ASSERT_NE(outcome.pickTarget, nullptr);
    EXPECT_EQ(outcome.pickTarget, outcome.select);
    EXPECT_EQ(outcome.pickTarget->target, nullptr);
    EXPECT_EQ(outcome.pickTarget->jumpType, JUMP_GOTO);
    EXPECT_TRUE(outcome.newJump);
}

// No gap after a branch's own figure (it would cut the branch from its YES caption) nor
// after the routine's last node: nothing is asked, nothing is inserted.
TEST_F(InsertAfter, RefusedAfterABranchAndAfterTheLastNode) {
    Writer(main).If({"c"}, 1, [](Writer&, Writer&) {});
    dialogs.assignments.push_back("x");
    // The node after the branch's YES join, which here is the routine's final end.
    COrder* last = ChainEditor::YesJoin(*static_cast<COrderIf*>(main.head->next))->next;
    // The branch itself, the last node, and null are all refused before any dialog is asked.
    for (COrder* node : {main.head->next, last, static_cast<COrder*>(nullptr)}) {
        EXPECT_FALSE(ChartEditor::CanInsertAfter(node));
        const EditOutcome outcome = editor.InsertAfter(node, INSERT_ASSIGN);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.select, nullptr);
    }
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Chain(), "start if c {} else {} end");
}

// ---------------------------------------------------------------------------------------
// Change

using EditNode = EditFixture;

// Each text kind gets three answers: its own text (no change), a cancel, then a new text
// (changed). The dialog is preset with the current text, and the edit selects nothing.
TEST_F(EditNode, TextNodesAskWithTheirTextAndChangeOnlyWhenTheAnswerDiffers) {
    Writer w(main);
    COrder* comment = w.Plain(ORDER_COMMENT, "note").Last();
    COrder* direct = w.Plain(ORDER_DIRECT, "x();").Last();
    COrder* assign = w.Assign("a=1").Last();
    COrder* display = w.Display("d").Last();
    // node is edited; answers is the dialog queue its replies come from; dialog and heading are
    // what the call should record.
    struct Case {
        COrder* node;
        std::deque<std::optional<std::string>>* answers;
        const char* dialog;
        std::string heading;
    };
    const std::vector<Case> cases = {
        {comment, &dialogs.lines, "line", J("コメントを入れて下さい")},
        {direct, &dialogs.lines, "line", J("直接書き込む部分を入力して下さい")},
        {assign, &dialogs.assignments, "assignment", ""},
        {display, &dialogs.displays, "display", ""},
    };
    for (const Case& c : cases) {
        const std::string before = c.node->text;
        // Cleared so that each node's three calls are counted alone.
        dialogs.calls.clear();
        // Consumed in order by the three EditNode calls below.
        c.answers->push_back(before);  // confirmed unchanged
        c.answers->push_back(std::nullopt);  // cancelled
        c.answers->push_back(before + "+1");
        EXPECT_FALSE(editor.EditNode(c.node).changed);
        EXPECT_FALSE(editor.EditNode(c.node).changed);
        EXPECT_EQ(c.node->text, before);
        const EditOutcome outcome = editor.EditNode(c.node);
        EXPECT_TRUE(outcome.changed);
        EXPECT_EQ(outcome.select, nullptr);
        EXPECT_EQ(c.node->text, before + "+1");
        ASSERT_EQ(dialogs.calls.size(), 3u);
        EXPECT_EQ(dialogs.calls[0].dialog, c.dialog);
        EXPECT_EQ(dialogs.calls[0].heading, c.heading);
        EXPECT_EQ(dialogs.calls[0].preset, before);
    }
    EXPECT_EQ(Chain(), "start #note+1 x();+1 a=1+1 print d+1 end");
}

// The dialog is cancelled, but a variable made in its picker still counts as a change; the node's
// text stays "a=1".
TEST_F(EditNode, CancelledDialogThatMadeAVariableStillChangedTheRoutine) {
    COrder* assign = Writer(main).Assign("a=1").Last();
    dialogs.variablesChanged = true;
    EXPECT_TRUE(editor.EditNode(assign).changed);
    EXPECT_EQ(assign->text, "a=1");
}

// The input dialog is preset as "variable/prompt", i.e. "v/p". An identical answer changes
// nothing; changing the prompt to q does.
TEST_F(EditNode, InputChangesVariableAndPrompt) {
    COrder* input = Writer(main).Input("v", "p").Last();
    dialogs.inputs = {InputAnswer{"v", "p"}, InputAnswer{"v", "q"}};
    EXPECT_FALSE(editor.EditNode(input).changed);
    EXPECT_TRUE(editor.EditNode(input).changed);
    EXPECT_EQ(dialogs.calls[0].preset, "v/p");
    EXPECT_EQ(Chain(), "start input v/q end");
}

// The chain is a branch on c, then while w, then repeat r.
TEST_F(EditNode, ConditionsReplacedAndBoxesResized) {
    Writer(main)
        .If({"c"}, 1, [](Writer&, Writer&) {})
        .Loop(ORDER_WHILE, {"w"}, 1, [](Writer&) {})
        .Loop(ORDER_REPEAT, {"r"}, 1, [](Writer&) {});
    auto* branch = static_cast<COrderCondition*>(main.head->next);
    // The while head is the node after the branch's YES join.
    auto* whileHead = static_cast<COrderCondition*>(ChainEditor::YesJoin(*static_cast<COrderIf*>(branch))->next);
    // The repeat head follows the while's loop end; editing the repeat's loop end edits that head.
    COrderLoopEnd* repeatEnd = ChainEditor::LoopEndOf(*ChainEditor::LoopEndOf(*whileHead)->next);

    // Replies in order: the branch's own "c" with mode 1 (unchanged), the branch with four
    // or-conditions, the while with "x and y", and the repeat with three or-conditions.
    dialogs.conditions = {ConditionAnswer{{"c"}, 1}, ConditionAnswer{{"1", "2", "3", "4"}, 0},
                          ConditionAnswer{{"x", "y"}, 1}, ConditionAnswer{{"r1", "r2", "r3"}, 0}};
    EXPECT_FALSE(editor.EditNode(branch).changed);
    EXPECT_TRUE(editor.EditNode(branch).changed);
    EXPECT_TRUE(editor.EditNode(whileHead).changed);
    EXPECT_TRUE(editor.EditNode(repeatEnd).changed);  // the loop end stands for its head

    // The sizes that follow: 4 conditions give the branch 4 lines, 2 give the while 3, and 3 give
    // the repeat end 4 lines while its head stays at 1.
    EXPECT_EQ(branch->lines, 4);
    EXPECT_EQ(whileHead->lines, 3);
    EXPECT_EQ(repeatEnd->head->lines, 1);
    EXPECT_EQ(repeatEnd->lines, 4);
    ASSERT_EQ(dialogs.calls.size(), 4u);
    // The preset is the conditions and then the mode word, each separated by "/"; one condition
    // with mode 1 gives "c/and".
    EXPECT_EQ(dialogs.calls[0].preset, "c/and");
    EXPECT_EQ(dialogs.calls[2].heading, J("下の条件の間、繰り返し･･･"));
    EXPECT_EQ(dialogs.calls[3].heading, J("下の条件になるまで繰り返し･･･"));
    EXPECT_EQ(dialogs.calls[3].preset, "r/and");
    EXPECT_EQ(Chain(), "start if 1 or 2 or 3 or 4 {} else {} while x and y { } repeat { } until r1 or r2 or r3 end");
}

// shownCounter and answerCounter name variables i and j, or "" for no counter; "99" matches no
// variable. changed and message are the expected outcome and whether the error message appears.
struct CounterCase {
    const char* name;
    bool startsWithCounter;
    const char* answerCounter;  // "i", "j": the variables; "" none; "99" no variable
    bool changed;
    bool message;
    const char* shownCounter;  // the counter the texts show afterwards, "" none
};

// Each case adds a fresh for loop with count 5 after start, answers the dialog with count 5 and
// the case's counter, then deletes the loop so the next case starts from the same chain.
TEST_F(EditNode, CountedLoopCounterRules) {
    const std::string i = chain::AddVariable(main, "i", TYPE_INT);
    const std::string j = chain::AddVariable(main, "j", TYPE_INT);
    // Maps "i" and "j" to their variable ids; "" and "99" pass through unchanged.
    auto id = [&](const std::string& name) { return name == "i" ? i : name == "j" ? j : name; };
    const std::vector<CounterCase> cases = {
        {"same counter", true, "i", false, false, "i"},
        {"other counter", true, "j", true, false, "j"},
        {"counter removed", true, "", true, false, ""},
        {"counter added", false, "i", true, false, "i"},
        {"no such variable", true, "99", false, true, "i"},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        COrderFor* head = ChainEditor(main).AddFor(main.head, "5", c.startsWithCounter ? i : "");
        host.messages.clear();
        dialogs.counts.push_back(RepeatAnswer{"5", id(c.answerCounter)});
        EXPECT_EQ(editor.EditNode(head).changed, c.changed);
        EXPECT_EQ(host.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(host.messages[0].text, "ループに使用する変数にエラー");
            EXPECT_EQ(host.messages[0].caption, "注意");
        }
        const std::string shown = id(c.shownCounter);
        EXPECT_EQ(head->counterName, shown);
        // Without a counter both texts are empty and the head is 1 line; with one, the texts refer
        // to the counter's id and the head is 2 lines.
        EXPECT_EQ(head->text, shown.empty() ? "" : J("(カウンタ変数：") + "&%v" + shown + "|&%)");
        EXPECT_EQ(ChainEditor::LoopEndOf(*head)->text, shown.empty() ? "" : J("カウンタ変数：") + "&%v" + shown + "|&%");
        EXPECT_EQ(head->lines, shown.empty() ? 1 : 2);
        editor.DeleteNode(head);
    }
    // The count alone.
    COrderFor* head = ChainEditor(main).AddFor(main.head, "5");
    dialogs.counts.push_back(RepeatAnswer{"7", ""});
    EXPECT_TRUE(editor.EditNode(head).changed);
    EXPECT_EQ(dialogs.calls.back().preset, "5/");
    EXPECT_EQ(head->countText, "7");
}

// A goto asks for a new target; it keeps its old one until the learner picks another.
TEST_F(EditNode, GotoAsksForItsTargetToBePickedAgain) {
    // An existing goto aimed at "a". Editing returns it as pickTarget, not new and not changed,
    // with no dialog asked and its target kept.
    COrder* a = Writer(main).Assign("a").Last();
    COrderJump* jump = ChainEditor(main).AddJump(a, JUMP_GOTO, a);
    const EditOutcome outcome = editor.EditNode(jump);
    EXPECT_EQ(outcome.pickTarget, jump);
    EXPECT_FALSE(outcome.newJump);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(jump->target, a);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(EditNode, KindsWithoutADialogStayAsTheyAre) {
    // Every node except the branch and the loop heads: start, captions, joins, the break jump, the
    // for and while loop ends, and the end.
    Writer(main)
        .If({"c"}, 1, [](Writer&, Writer&) {})
        .For("2", "", [](Writer& body) { body.Jump(JUMP_BREAK); })
        .Loop(ORDER_WHILE, {"w"}, 1, [](Writer&) {});
    const std::string before = Chain();
    std::vector<COrder*> nodes;
    ForEachInFileOrder(main.head, [&nodes](COrder* node) {
        if (node->kind != ORDER_IF && !IsLoopHeadKind(node->kind)) {
            nodes.push_back(node);
        }
    });
    for (COrder* node : nodes) {
        // None of these asks a dialog. The break is not offered for picking, since only a goto is.
        const EditOutcome outcome = editor.EditNode(node);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.pickTarget, nullptr);
    }
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Chain(), before);
}

// ---------------------------------------------------------------------------------------
// Delete

using DeleteNode = EditFixture;

TEST_F(DeleteNode, BranchKeepsOnlyItsYesSide) {
    // The NO side holds a for loop with a nested branch, all of which must vanish with the branch.
    Writer(main)
        .If({"c"}, 1,
            [](Writer& yes, Writer& no) {
                yes.Assign("a=1");
                no.For("2", "", [](Writer& body) {
                    body.If({"d"}, 1, [](Writer& y, Writer& n) {
                        y.Assign("y");
                        n.Assign("n");
                    });
                });
            })
        .Assign("z");
    // Deleting the branch leaves only its YES side, spliced after start, and selects that side's
    // first node.
    const EditOutcome outcome = editor.DeleteNode(main.head->next);
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(Chain(), "start a=1 z end");
    ASSERT_NE(outcome.select, nullptr);
    EXPECT_EQ(outcome.select->text, "a=1");
    EXPECT_EQ(outcome.select->prev, main.head);
}

TEST_F(DeleteNode, BranchWithAnEmptyYesSideSelectsWhatFollows) {
    // With nothing on the YES side, what follows the branch is selected.
    Writer(main).If({"c"}, 1, [](Writer&, Writer& no) { no.Assign("n"); }).Assign("z");
    const EditOutcome outcome = editor.DeleteNode(main.head->next);
    EXPECT_EQ(Chain(), "start z end");
    EXPECT_EQ(outcome.select, main.head->next);
}

// A branch right after another branch: the first one's joins must lead to what remains.
TEST_F(DeleteNode, BranchAfterABranchRelinksBothJoins) {
    // Two branches in a row; the second one's YES side holds "y".
    Writer(main)
        .If({"c"}, 1, [](Writer&, Writer&) {})
        .If({"d"}, 1, [](Writer& yes, Writer&) { yes.Assign("y"); });
    COrderJoin* firstYes = ChainEditor::YesJoin(*static_cast<COrderIf*>(main.head->next));
    // The first branch's YES join leads to the second branch, so deleting that branch leaves y
    // after the first.
    editor.DeleteNode(firstYes->next);
    EXPECT_EQ(Chain(), "start if c {} else {} y end");
    // The NO join (the YES join's partner) must lead to the same node as the YES join.
    EXPECT_EQ(firstYes->partner->next, firstYes->next);
}

// The loop end stands for its loop: the frame goes, the body stays, and the jumps out of
// the loop and to its next pass go with their target.
TEST_F(DeleteNode, LoopEndDeletesTheFrameAndKeepsTheBody) {
    // A while holding "a" and a branch with a break on its YES side and a continue on its NO side.
    Writer(main).Loop(ORDER_WHILE, {"c"}, 1, [](Writer& body) {
        body.Assign("a").If({"d"}, 1, [](Writer& yes, Writer& no) {
            yes.Jump(JUMP_BREAK);
            no.Jump(JUMP_CONTINUE);
        });
    }).Assign("z");
    COrder* head = main.head->next;
    // Both jumps target the deleted loop end, so they go too and both branch sides end up empty;
    // the first body node, "a", is selected.
    const EditOutcome outcome = editor.DeleteNode(ChainEditor::LoopEndOf(*head));
    EXPECT_EQ(Chain(), "start a if d {} else {} z end");
    ASSERT_NE(outcome.select, nullptr);
    EXPECT_EQ(outcome.select->text, "a");
}

TEST_F(DeleteNode, EmptyLoopSelectsWhatFollows) {
    // An empty loop leaves no body to select, so the node after it, "z", is.
    Writer(main).For("3", "", [](Writer&) {}).Assign("z");
    const EditOutcome outcome = editor.DeleteNode(main.head->next);
    EXPECT_EQ(Chain(), "start z end");
    EXPECT_EQ(outcome.select, main.head->next);
}

// Jumps to a destroyed node are deleted wherever they stand: after a branch, inside a NO
// branch, inside a loop; and a goto aimed at such a jump goes too.
TEST_F(DeleteNode, JumpsToDestroyedNodesGoWithThem) {
    // The target "t" is aimed at from the NO side, from just after the branch, and from inside the
    // for. A further goto aims at the goto after the branch.
    Writer w(main);
    COrder* target = w.Assign("t").Last();
    w.If({"c"}, 1, [&](Writer& yes, Writer& no) {
         yes.Assign("y");
         no.Jump(JUMP_GOTO, target);
     })
        .Jump(JUMP_GOTO, target);
    COrder* gotoAfterBranch = w.Last();
    w.For("2", "", [&](Writer& body) { body.Jump(JUMP_GOTO, target); }).Jump(JUMP_GOTO, gotoAfterBranch).Assign("z");

    // Every jump aimed at "t" goes, then the goto aimed at a deleted jump. The node now after
    // start, the branch, is selected.
    const EditOutcome outcome = editor.DeleteNode(target);
    EXPECT_EQ(Chain(), "start if c {y} else {} for 2 { } z end");
    EXPECT_EQ(outcome.select, main.head->next);
}

// A goto into a branch's NO side or at the branch itself goes when the branch goes.
TEST_F(DeleteNode, JumpsIntoADeletedBranchGo) {
    Writer w(main);
    COrder* inNo = nullptr;
    w.If({"c"}, 1, [&](Writer& yes, Writer& no) {
        yes.Assign("y");
        inNo = no.Assign("n").Last();
    });
    COrder* branch = main.head->next;
    // One goto aims into the NO side and one at the branch itself; both go with the branch.
    w.Jump(JUMP_GOTO, inNo).Jump(JUMP_GOTO, branch).Assign("z");
    editor.DeleteNode(branch);
    EXPECT_EQ(Chain(), "start y z end");
}

// Besides the branch, the chain has six nodes: start, both captions, both joins, and the final
// end. Each delete refuses and keeps that node selected.
TEST_F(DeleteNode, StartLastEndCaptionsAndJoinsAreRefused) {
    Writer(main).If({"c"}, 1, [](Writer&, Writer&) {});
    const std::string before = Chain();
    std::vector<COrder*> refused;
    ForEachInFileOrder(main.head, [&refused](COrder* node) {
        if (node->kind != ORDER_IF) {
            refused.push_back(node);
        }
    });
    ASSERT_EQ(refused.size(), 6u);
    for (COrder* node : refused) {
        const EditOutcome outcome = editor.DeleteNode(node);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(outcome.select, node);
    }
    EXPECT_EQ(Chain(), before);
}

TEST_F(DeleteNode, SingleNodesAreUnlinkedAndTheirNextSelected) {
    Writer w(main);
    // An END in the middle of the chain, right after "a".
    COrder* end = w.Assign("a").End().Last();
    // Last() is the for's loop end; two steps back past "b" is the break.
    COrder* jump = w.For("2", "", [](Writer& body) { body.Jump(JUMP_BREAK).Assign("b"); }).Last()->prev->prev;
    ASSERT_EQ(jump->kind, ORDER_JUMP);
    // Deleting a single node selects its next: the for after the END, and "b" after the break.
    EXPECT_EQ(editor.DeleteNode(end).select->kind, ORDER_FOR);
    EXPECT_EQ(editor.DeleteNode(jump).select->text, "b");
    EXPECT_EQ(Chain(), "start a for 2 { b } end");
}

}  // namespace
