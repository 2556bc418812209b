/*
 * Carries out the chart's insert, change and delete commands on one routine, asking the learner
 * through EditDialogs and reporting problems through the host, which may be null. Inserting checks
 * the gap with CanInsertAfter, moves it past a branch's NO-side join with InsertionPoint, then
 * lets ChainEditor splice in the nodes that the dialog answer describes. Changing picks a dialog
 * by the node's kind, presets it with the node's current content, and writes back only answers
 * that differ. Deleting removes a single node, a loop frame, or a branch's frame and NO side,
 * after first deleting every jump that aims at a node about to go. Each public operation returns
 * an EditOutcome telling the view what to select, whether the routine changed and whether a goto
 * target is to be picked.
 */
#include "edit/ChartEditor.h"

#include <unordered_set>

#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"
#include "model/Host.h"

namespace {

constexpr std::string_view kCommentPrompt = "コメントを入れて下さい";
constexpr std::string_view kDirectPrompt = "直接書き込む部分を入力して下さい";
constexpr std::string_view kIfCaption = "条件分岐「もし、下の条件だったら･･･」";
constexpr std::string_view kWhileCaption = "下の条件の間、繰り返し･･･";
constexpr std::string_view kRepeatCaption = "下の条件になるまで繰り返し･･･";

// A null host silences the message instead of failing; every report in this file goes through
// here.
void Tell(Host* host, std::string_view text, std::string_view caption, MessageIcon icon) {
    if (host != nullptr) {
        host->ShowMessage(text, caption, icon);
    }
}

// The heading of the condition list for a node of the kind.
std::string_view ConditionCaption(int kind) {
    switch (kind) {
    case ORDER_WHILE:
        return kWhileCaption;
    case ORDER_REPEAT:
        return kRepeatCaption;
    // ORDER_IF and any kind not named above get the branch heading.
    default:
        return kIfCaption;
    }
}

// Equal only when the relation texts match one by one in the same order and the join mode is the
// same, so reordering the same relations counts as a change.
bool SameConditions(const ConditionAnswer& a, const ConditionAnswer& b) {
    return a.conditions == b.conditions && a.andMode == b.andMode;
}

// A null node, which the splicing calls give when they add nothing, yields an outcome with no
// selection and no change.
EditOutcome Inserted(COrder* node) {
    EditOutcome outcome;
    outcome.select = node;
    outcome.changed = node != nullptr;
    return outcome;
}

// Refuses the chain's first start node (no prev), its terminating end node (no next), and every
// caption or join; a start or end node with neighbours on that side may still be deleted.
bool IsUndeletable(const COrder& node) {
    return (node.kind == ORDER_START && node.prev == nullptr) || (node.kind == ORDER_END && node.next == nullptr) ||
           IsCompanionKind(node.kind);
}

}  // namespace

ChartEditor::ChartEditor(CRoutine& routine, EditDialogs& dialogs, Host* host)
    : routine_(routine), dialogs_(dialogs), host_(host) {}

bool ChartEditor::CanInsertAfter(const COrder* node) {
    return node != nullptr && node->next != nullptr && node->kind != ORDER_IF;
}

COrder* ChartEditor::InsertionPoint(COrder* node) {
    // Only a join flagged isNoSide that has a partner is redirected; every other node, including a
    // YES-side join, is its own insertion point.
    if (node != nullptr && node->kind == ORDER_JOIN) {
        auto* join = static_cast<COrderJoin*>(node);
        if (join->isNoSide != 0 && join->partner != nullptr) {
            return join->partner;
        }
    }
    return node;
}

COrderJump* ChartEditor::AddJump(CRoutine& routine, COrder* after, int jumpType, Host* host) {
    // When ChainEditor adds nothing, the learner is told and null is passed on, which Inserted
    // turns into an outcome with no change.
    COrderJump* jump = ChainEditor(routine).AddJump(after, jumpType);
    if (jump == nullptr) {
        Tell(host, "ここはループの中ではありません", "注意", MessageIcon::Information);
    }
    return jump;
}

bool ChartEditor::Link(COrder* a, COrder* b, Host* host) {
    // The global ::Link does the linking; this member only adds the report when it fails.
    if (::Link(a, b)) {
        return true;
    }
    Tell(host, "ばぐー！！接続エラー", "Error", MessageIcon::Stop);
    return false;
}

// ---- Insert

EditOutcome ChartEditor::InsertAfter(COrder* node, int code) {
    if (!CanInsertAfter(node)) {
        return {};
    }
    // The dialog result is spliced at the redirected gap, so after a NO-side join the new node
    // lands below the whole branch.
    EditOutcome outcome = InsertInstruction(InsertionPoint(node), code);
    // Variables made in a dialog's picker stay, also when the dialog was cancelled.
    const bool variablesChanged = dialogs_.TakeVariablesChanged();
    // Example: a cancelled dialog gives an empty outcome, but if its picker made a variable the
    // result is still changed true with select null.
    outcome.changed = outcome.changed || variablesChanged;
    return outcome;
}

EditOutcome ChartEditor::InsertInstruction(COrder* after, int code) {
    ChainEditor chain(routine_);
    switch (code) {
    case INSERT_COMMENT: {
        const std::optional<std::string> text = dialogs_.AskLine(cp932::Literal(kCommentPrompt), {});
        // A cancelled prompt splices nothing and returns an empty outcome, the same pattern as the
        // other dialog cases.
        return text ? Inserted(chain.AddPlain(after, ORDER_COMMENT, *text)) : EditOutcome{};
    }
    case INSERT_END:
        return Inserted(chain.AddEnd(after));
    case INSERT_ASSIGN: {
        const std::optional<std::string> text = dialogs_.AskAssignment({});
        return text ? Inserted(chain.AddPlain(after, ORDER_ASSIGN, *text)) : EditOutcome{};
    }
    case INSERT_DISPLAY: {
        const std::optional<std::string> text = dialogs_.AskDisplay({});
        return text ? Inserted(chain.AddPlain(after, ORDER_DISPLAY, *text)) : EditOutcome{};
    }
    case INSERT_INPUT: {
        const std::optional<InputAnswer> input = dialogs_.AskInput(nullptr);
        // The variable becomes the node's text and the prompt its second text, the same pair
        // ChangeInput later presets from text and text2.
        return input ? Inserted(chain.AddPlain(after, ORDER_INPUT, input->variable, input->prompt)) : EditOutcome{};
    }
    case INSERT_IF:
        return InsertConditions(after, ORDER_IF);
    case INSERT_WHILE:
        return InsertConditions(after, ORDER_WHILE);
    case INSERT_REPEAT:
        return InsertConditions(after, ORDER_REPEAT);
    case INSERT_FOR: {
        const std::optional<RepeatAnswer> count = dialogs_.AskRepeatCount(nullptr);
        return count ? Inserted(chain.AddFor(after, count->count, count->counter)) : EditOutcome{};
    }
    case INSERT_GOTO: {
        EditOutcome outcome = Inserted(chain.AddJump(after, JUMP_GOTO));
        outcome.pickTarget = static_cast<COrderJump*>(outcome.select);
        outcome.newJump = true;
        return outcome;
    }
    case INSERT_CONTINUE:
        return Inserted(AddJump(routine_, after, JUMP_CONTINUE, host_));
    case INSERT_BREAK:
        return Inserted(AddJump(routine_, after, JUMP_BREAK, host_));
    // Unknown codes, such as numbers that no enumerator names, insert nothing.
    default:
        return {};
    }
}

EditOutcome ChartEditor::InsertConditions(COrder* after, int kind) {
    const std::optional<ConditionAnswer> answer = dialogs_.AskConditions(cp932::Literal(ConditionCaption(kind)), nullptr);
    if (!answer) {
        return {};
    }
    ChainEditor chain(routine_);
    // The branch node's next is its YES caption, so the caption rather than the branch node is
    // selected.
    if (kind == ORDER_IF) {
        return Inserted(chain.AddIf(after, answer->conditions, answer->andMode)->next);  // the YES caption
    }
    return Inserted(chain.AddConditionLoop(after, kind, answer->conditions, answer->andMode));
}

// ---- Change

EditOutcome ChartEditor::EditNode(COrder* node) {
    if (node == nullptr) {
        return {};
    }
    EditOutcome outcome;
    // Only gotos are retargeted here; continue and break jumps fall through to ChangeContent,
    // which has no case for jumps and reports no change.
    if (node->kind == ORDER_JUMP && static_cast<COrderJump*>(node)->jumpType == JUMP_GOTO) {
        // The jump keeps its target until the learner picks a new one.
        outcome.pickTarget = static_cast<COrderJump*>(node);
        return outcome;
    }
    const bool contentChanged = ChangeContent(*node);
    // Read even when the content is unchanged or the dialog was cancelled, so picker changes still
    // count and the flag is cleared for the next operation.
    const bool variablesChanged = dialogs_.TakeVariablesChanged();
    outcome.changed = contentChanged || variablesChanged;
    return outcome;
}

bool ChartEditor::ChangeContent(COrder& node) {
    switch (node.kind) {
    case ORDER_COMMENT:
        // Comments and direct code share the one-line dialog and differ only in the prompt.
        return ChangeLine(node, kCommentPrompt);
    case ORDER_DIRECT:
        return ChangeLine(node, kDirectPrompt);
    case ORDER_ASSIGN:
        return ChangeText(node, dialogs_.AskAssignment(node.text));
    case ORDER_DISPLAY:
        return ChangeText(node, dialogs_.AskDisplay(node.text));
    case ORDER_INPUT:
        return ChangeInput(node);
    case ORDER_IF:
    case ORDER_WHILE:
    case ORDER_REPEAT:
        return ChangeConditions(static_cast<COrderCondition&>(node));
    case ORDER_FOR:
        return ChangeCount(static_cast<COrderFor&>(node));
    case ORDER_LOOP_END: {
        // A repeat-until loop shows its conditions at its end: they are changed there too.
        COrder* head = static_cast<COrderLoopEnd&>(node).head;
        // Only a repeat loop's end opens the condition dialog; while and counted loop ends, and an
        // end with no head, report no change.
        return head != nullptr && head->kind == ORDER_REPEAT && ChangeConditions(static_cast<COrderCondition&>(*head));
    }
    default:
        // Every other kind reports no change without opening a dialog.
        return false;
    }
}

// The prompt is converted to CP932 before it is shown; the node's current text is the preset.
bool ChartEditor::ChangeLine(COrder& node, std::string_view prompt) {
    return ChangeText(node, dialogs_.AskLine(cp932::Literal(prompt), node.text));
}

bool ChartEditor::ChangeText(COrder& node, std::optional<std::string> answer) {
    // Cancelling and confirming an unchanged text both count as no change, and the node is left
    // untouched.
    if (!answer || *answer == node.text) {
        return false;
    }
    node.SetText(std::move(*answer));
    return true;
}

bool ChartEditor::ChangeInput(COrder& node) {
    const InputAnswer preset{node.text, node.text2};
    std::optional<InputAnswer> answer = dialogs_.AskInput(&preset);
    // Counts as changed when either the variable or the prompt differs; both are then written
    // back.
    if (!answer || (answer->variable == preset.variable && answer->prompt == preset.prompt)) {
        return false;
    }
    node.SetText(std::move(answer->variable));
    node.SetText2(std::move(answer->prompt));
    return true;
}

bool ChartEditor::ChangeConditions(COrderCondition& node) {
    // The preset comes from the node's condition slots, so the dialog opens with the current
    // relations and join mode.
    const ConditionAnswer preset{ChainEditor::ConditionsOf(node), node.andMode};
    const std::optional<ConditionAnswer> answer = dialogs_.AskConditions(cp932::Literal(ConditionCaption(node.kind)), &preset);
    if (!answer || SameConditions(*answer, preset)) {
        return false;
    }
    // Branches and loops have separate setters in ChainEditor; the node's kind decides which one
    // is used.
    if (node.kind == ORDER_IF) {
        ChainEditor::SetConditions(node, answer->conditions, answer->andMode);
    } else {
        ChainEditor::SetLoopConditions(node, answer->conditions, answer->andMode);
    }
    return true;
}

bool ChartEditor::CounterExists(const CRoutine& routine, const std::string& counter, Host* host) {
    // An empty counter means the loop uses none and passes; any other identifier must name a
    // variable that FindVariableById finds in the routine.
    if (counter.empty() || routine.FindVariableById(counter) != nullptr) {
        return true;
    }
    Tell(host, "ループに使用する変数にエラー", "注意", MessageIcon::Warning);
    return false;
}

bool ChartEditor::ChangeCount(COrderFor& head) {
    const RepeatAnswer preset{head.countText, head.counterName};
    const std::optional<RepeatAnswer> answer = dialogs_.AskRepeatCount(&preset);
    if (!answer) {
        return false;
    }
    // The counter is checked only when it changed. If a new counter is refused, the count is not
    // written either, even when it changed too.
    const bool counterChanged = answer->counter != preset.counter;
    if (counterChanged && !CounterExists(routine_, answer->counter, host_)) {
        return false;
    }
    if (counterChanged) {
        ChainEditor::SetCounter(head, answer->counter);
    }
    const bool countChanged = answer->count != preset.count;
    if (countChanged) {
        head.countText = answer->count;
    }
    // Example: counter unchanged and count changed from 10 to 20 gives counterChanged false,
    // countChanged true, and a result of true.
    return counterChanged || countChanged;
}

// ---- Delete

EditOutcome ChartEditor::DeleteNode(COrder* node) {
    if (node == nullptr) {
        return {};
    }
    // A refused delete keeps the node selected but reports no change.
    EditOutcome refused;
    refused.select = node;
    if (IsUndeletable(*node)) {
        return refused;
    }
    COrder* target = node;
    if (node->kind == ORDER_LOOP_END) {
        target = static_cast<COrderLoopEnd*>(node)->head;  // a loop end stands for its loop
        // A loop end without a head is refused like an undeletable node.
        if (target == nullptr) {
            return refused;
        }
    }
    EditOutcome outcome;
    outcome.changed = true;
    // A loop end has been replaced by its head by now, so both reach RemoveLoop.
    if (IsLoopHeadKind(target->kind)) {
        outcome.select = RemoveLoop(*target);
    } else if (target->kind == ORDER_IF) {
        outcome.select = RemoveBranch(static_cast<COrderIf&>(*target));
    } else {
        outcome.select = RemoveSingle(*target);
    }
    return outcome;
}

void ChartEditor::DeleteJumpsInto(std::vector<COrder*> doomed) {
    // The set gives quick membership tests, and it grows as jumps are doomed.
    std::unordered_set<const COrder*> doomedSet(doomed.begin(), doomed.end());
    std::vector<COrderJump*> jumps;
    // All jumps outside the doomed list are gathered before anything is unlinked, so the chain is
    // not changed while it is walked.
    ForEachInFileOrder(routine_.head, [&jumps, &doomedSet](COrder* node) {
        if (node->kind == ORDER_JUMP && doomedSet.count(node) == 0) {
            jumps.push_back(static_cast<COrderJump*>(node));
        }
    });
    // A jump aimed at a doomed jump is doomed in turn, whatever the order they stand in.
    std::vector<COrderJump*> deleted;
    // Passes repeat until one adds nothing. Example: jump A aims at jump B, B aims at a doomed
    // node, and A comes first: pass one dooms B, pass two dooms A, pass three adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (COrderJump*& jump : jumps) {
            if (jump != nullptr && doomedSet.count(jump->target) != 0) {
                doomedSet.insert(jump);
                deleted.push_back(jump);
                // Nulling the slot keeps a jump from being doomed twice.
                jump = nullptr;
                grew = true;
            }
        }
    }
    // A jump whose neighbours cannot be linked stays in the chain and is not deleted.
    for (COrderJump* jump : deleted) {
        if (Link(jump->prev, jump->next, host_)) {
            delete jump;
        }
    }
}

COrder* ChartEditor::RemoveLoop(COrder& head) {
    // A head whose loop end cannot be found is left as it is and stays selected.
    COrderLoopEnd* loopEnd = ChainEditor::LoopEndOf(head);
    if (loopEnd == nullptr) {
        return &head;
    }
    // The jump sweep runs while the head and loop end are still in the chain.
    DeleteJumpsInto({&head, loopEnd});
    COrder* first = head.next;
    COrder* after = loopEnd->next;
    COrder* select = after;
    // Example: X, head, A, B, end, Y becomes X, A, B, Y with A selected; an empty loop X, head,
    // end, Y becomes X, Y with Y selected.
    if (first == loopEnd) {
        Link(head.prev, after, host_);
    } else {
        Link(head.prev, first, host_);
        Link(loopEnd->prev, after, host_);
        select = first;
    }
    // The frame nodes are freed only after the relinking has read their neighbours.
    delete loopEnd;
    delete &head;
    return select;
}

COrder* ChartEditor::RemoveBranch(COrderIf& branch) {
    // A branch whose YES caption or YES join cannot be found is left whole and stays selected.
    COrder* yesCaption = branch.next;
    COrderJoin* yesJoin = ChainEditor::YesJoin(branch);
    if (yesCaption == nullptr || yesJoin == nullptr) {
        return &branch;
    }
    std::vector<COrder*> doomed = {&branch, yesCaption, yesJoin};
    // Every node of the NO side is doomed as well, since that side is destroyed with the branch.
    ForEachInFileOrder(branch.noBranch, [&doomed](COrder* node) { doomed.push_back(node); });
    DeleteJumpsInto(doomed);

    DestroyChain(branch.noBranch);
    COrder* first = yesCaption->next;
    COrder* after = yesJoin->next;
    COrder* select = after;
    // Example: X, branch, caption, A, join, Y becomes X, A, Y with A selected; an empty YES side
    // leaves X, Y with Y selected.
    if (first == yesJoin) {
        Link(branch.prev, after, host_);
    } else {
        Link(branch.prev, first, host_);
        Link(yesJoin->prev, after, host_);
        select = first;
    }
    delete yesJoin;
    delete yesCaption;
    delete &branch;
    return select;
}

COrder* ChartEditor::RemoveSingle(COrder& node) {
    DeleteJumpsInto({&node});
    COrder* after = node.next;
    // If the neighbours cannot be linked, the node stays in place and stays selected; otherwise
    // the node after it is selected.
    if (!Link(node.prev, after, host_)) {
        return &node;
    }
    delete &node;
    return after;
}
