/*
 * Edits a routine's node chain. Each Add method builds a node one row below an existing node and
 * splices it in with InsertAfter. Compound nodes also get their companions: a loop head gets its
 * loop end right after it, and a two-way branch gets two captions and two joins whose next is the
 * node that followed the branch. The lookup helpers find a loop's end, a branch's joins and the
 * loop around a gap by walking next pointers and stepping over whole branches.
 */
#include "model/ChainEditor.h"

#include <algorithm>
#include <cstdio>

#include "model/COrderEnd.h"
#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/COrderPlain.h"
#include "model/CRoutine.h"
#include "model/ChainWalk.h"
#include "model/Cp932.h"

namespace {

constexpr COLORREF kCompanionFill = 0xFFFFFF;
constexpr COLORREF kCompanionText = 0xFF6464;  // RGB(100, 100, 255)
constexpr COLORREF kConditionLoopText = 0x005A5A;  // RGB(90, 90, 0)

// Wraps an identifier in the reference markers that expression texts use; for example, id "7"
// gives "&%v7|&%".
std::string VariableRef(const std::string& id) {
    return "&%v" + id + "|&%";
}

// Returns the node with its own type, so AddIf can colour each companion as it creates it and
// still keep the typed pointer.
template <class Node>
Node* Colour(Node* node, COLORREF fill, COLORREF text) {
    node->fillColor = fill;
    node->textColor = text;
    return node;
}

// The empty loop end of a new loop head, spliced in right after it.
COrderLoopEnd* AddLoopEnd(COrder* head, std::string text) {
    // The loop end takes the head's column and the next row, and uses the head both as its
    // previous node and as its loop head.
    auto* loopEnd = new COrderLoopEnd(std::move(text), head->column, head->row + 1, head, head->next, head);
    InsertAfter(head, loopEnd);
    return loopEnd;
}

}  // namespace

COrder* ChainEditor::AddPlain(COrder* after, int kind, std::string text, std::string text2) {
    // after is dereferenced without a check, so it must not be null.
    auto* node = new COrderPlain(std::move(text), kind, after->column, after->row + 1, after, after->next);
    node->text2 = std::move(text2);
    InsertAfter(after, node);
    return node;
}

COrder* ChainEditor::AddEnd(COrder* after) {
    return routine_.InsertEndNode(after);
}

COrderIf* ChainEditor::AddIf(COrder* after, const std::vector<std::string>& conditions, int andMode) {
    const int column = after->column;
    const int row = after->row + 1;
    // The branch is created with empty text; its conditions and box height are set before it is
    // spliced in.
    auto* branch = new COrderIf("", column, row, after, after->next);
    SetConditions(*branch, conditions, andMode);
    InsertAfter(after, branch);
    // following is the node that came after the insertion point; both joins lead to it.
    COrder* following = branch->next;

    // The YES side stays in the branch's column, and the NO side takes the next column; on each
    // side the caption is one row below the branch and the join two rows below.
    auto* yesCaption = Colour(new COrderPlain(cp932::Literal("YES 処理"), ORDER_CAPTION, column, row + 1, branch, nullptr),
                              kCompanionFill, kCompanionText);
    auto* yesJoin = Colour(new COrderJoin(cp932::Literal("YES 処理ここまで"), column, row + 2, yesCaption, following, branch),
                           kCompanionFill, kCompanionText);
    auto* noCaption = Colour(new COrderPlain(cp932::Literal("NO 処理"), ORDER_CAPTION, column + 1, row + 1, branch, nullptr),
                             kCompanionFill, kCompanionText);
    auto* noJoin = Colour(new COrderJoin(cp932::Literal("NO 処理ここまで"), column + 1, row + 2, noCaption, following, branch),
                          kCompanionFill, kCompanionText);
    noJoin->isNoSide = 1;
    // Each caption leads straight to its join, so both branches start empty.
    yesCaption->next = yesJoin;
    noCaption->next = noJoin;
    yesJoin->partner = noJoin;
    noJoin->partner = yesJoin;
    // The branch's next is rewired from following to the YES caption, and the NO caption becomes
    // the start of the second branch.
    branch->next = yesCaption;
    branch->noBranch = noCaption;
    // following now has the YES join as its previous node instead of the branch.
    if (following != nullptr) {
        following->prev = yesJoin;
    }
    return branch;
}

COrderFor* ChainEditor::AddFor(COrder* after, std::string countText, const std::string& counterId) {
    // The index variable is named after the routine's loop count; a name a variable of the
    // routine already has (one the learner made, say) is passed over, so that the loop
    // never counts with someone else's variable.
    const auto indexName = [this] {
        char name[32];
        std::snprintf(name, sizeof name, "loop%02d", routine_.loopCounter);
        return std::string(name);
    };
    // For example, with loopCounter 2 and a variable loop02 already present, the counter moves to
    // 3 and the index becomes loop03. %02d only pads, so a counter of 100 gives loop100.
    while (routine_.FindVariableByName(indexName()) != nullptr) {
        ++routine_.loopCounter;
    }
    auto* head = new COrderFor("", after->column, after->row + 1, after, after->next);
    InsertAfter(after, head);
    // The loop end must exist before SetCounter runs, because SetCounter finds it with LoopEndOf
    // to set its text.
    AddLoopEnd(head, "");
    SetCounter(*head, counterId);  // without a counter: one line high, as it reads back from a file
    // Type 1 is TYPE_INT, and the marker comment makes IsLoopIndex true. indexRef is set only if a
    // variable of the index name is found afterwards.
    routine_.AddVariable(indexName(), 1, std::string(kLoopIndexComment));
    if (CVariable* index = routine_.FindVariableByName(indexName())) {
        head->indexRef = VariableRef(index->id);
    }
    head->countText = std::move(countText);
    // The counter moves past the name just used, so the next loop starts at the following number.
    ++routine_.loopCounter;
    return head;
}

COrderCondition* ChainEditor::AddConditionLoop(COrder* after, int kind, const std::vector<std::string>& conditions,
                                               int andMode) {
    // kind chooses the loop type; SetLoopConditions treats ORDER_REPEAT differently from every
    // other kind.
    auto* head = new COrderCondition("", kind, after->column, after->row + 1, after, after->next);
    head->textColor = kConditionLoopText;
    InsertAfter(after, head);
    AddLoopEnd(head, "");
    // Conditions are set only after the end exists, because a repeat-until head passes its height
    // to its end.
    SetLoopConditions(*head, conditions, andMode);
    return head;
}

COrderJump* ChainEditor::AddJump(COrder* after, int jumpType, COrder* target) {
    // Break and continue ignore the given target and aim at the end of the loop around the gap.
    // Outside any loop, nothing is inserted and null is returned.
    if (jumpType != JUMP_GOTO) {
        target = EnclosingLoopEnd(*after);
        if (target == nullptr) {
            return nullptr;
        }
    }
    auto* jump = new COrderJump(jumpType, after->column, after->row + 1, after, after->next);
    jump->target = target;
    InsertAfter(after, jump);
    return jump;
}

std::vector<std::string> ChainEditor::ConditionsOf(const COrderCondition& node) {
    // A conditionCount outside 0 to 4 is clamped: for example, 7 yields all four conditions, and
    // -1 yields none.
    const int count = std::clamp<int>(node.conditionCount, 0, COrderCondition::kMaxConditions);
    return {node.conditions.begin(), node.conditions.begin() + count};
}

void ChainEditor::SetConditions(COrderCondition& node, const std::vector<std::string>& conditions, int andMode) {
    node.SetAndMode(andMode);
    // The count is reset so that AddCondition fills from slot 0; any conditions past the fourth
    // are ignored by AddCondition.
    node.SetConditionCount(0);
    for (const std::string& condition : conditions) {
        node.AddCondition(condition);
    }
    // Re-applying the count AddCondition reached recomputes the box height: two conditions give 3
    // lines, and four give 4.
    node.SetConditionCount(node.conditionCount);
}

void ChainEditor::SetLoopConditions(COrderCondition& head, const std::vector<std::string>& conditions, int andMode) {
    SetConditions(head, conditions, andMode);
    // Only repeat-until heads change further: their end takes count + 1 lines and the head drops
    // to one line. For example, two conditions make the end 3 lines high.
    if (head.kind != ORDER_REPEAT) {
        return;
    }
    if (COrderLoopEnd* loopEnd = LoopEndOf(head)) {
        loopEnd->SetLines(head.conditionCount + 1);
    }
    head.SetLines(1);
}

void ChainEditor::SetCounter(COrderFor& head, const std::string& counterId) {
    // The end is looked up before anything changes; if it is not found, only the head's text is
    // changed.
    COrderLoopEnd* loopEnd = LoopEndOf(head);
    head.counterName = counterId;
    // With no counter, both texts are emptied, so both boxes become one line high.
    if (counterId.empty()) {
        head.SetText("");
        if (loopEnd != nullptr) {
            loopEnd->SetText("");
        }
        return;
    }
    const std::string ref = VariableRef(counterId);
    // The head and the end show the same variable reference, with the head's version in
    // parentheses, so both boxes become two lines high.
    head.SetText(cp932::Literal("(カウンタ変数：") + ref + ")");
    if (loopEnd != nullptr) {
        loopEnd->SetText(cp932::Literal("カウンタ変数：") + ref);
    }
}

COrderLoopEnd* ChainEditor::EnclosingLoopEnd(const COrder& after) {
    // Following next leads out of every branch and loop body the gap stands in; a loop
    // whose head comes first is one the gap is not in, so its end is stepped over.
    for (COrder* node = after.next; node != nullptr; node = node->next) {
        if (IsLoopHeadKind(node->kind)) {
            node = LoopEndOf(*node);
            // If a loop head's end cannot be found, the search ends with null.
            if (node == nullptr) {
                return nullptr;
            }
        } else if (node->kind == ORDER_LOOP_END) {
            // The first end that does not belong to a stepped-over loop is the end of the loop
            // around the gap.
            return static_cast<COrderLoopEnd*>(node);
        }
    }
    return nullptr;
}

COrderJoin* ChainEditor::YesJoin(const COrderIf& branch) {
    // The YES join is reached through its NO partner, because the branch holds a pointer only to
    // the start of the NO branch.
    COrderJoin* noJoin = NoJoin(branch);
    return noJoin != nullptr ? noJoin->partner : nullptr;
}

COrderJoin* ChainEditor::NoJoin(const COrderIf& branch) {
    // The walk over the NO branch ends with the join that closes it.
    COrder* last = nullptr;
    ForEachInFileOrder(branch.noBranch, [&last](COrder* node) { last = node; });
    // If the NO branch is null, or the walk does not end on a join, the result is null.
    return last != nullptr && last->kind == ORDER_JOIN ? static_cast<COrderJoin*>(last) : nullptr;
}

COrderLoopEnd* ChainEditor::LoopEndOf(const COrder& head) {
    for (COrder* node = head.next; node != nullptr; node = node->next) {
        // Only the end whose head is this node matches, so the ends of inner loops are passed by.
        if (node->kind == ORDER_LOOP_END && static_cast<COrderLoopEnd*>(node)->head == &head) {
            return static_cast<COrderLoopEnd*>(node);
        }
        if (node->kind == ORDER_IF) {
            COrderJoin* yes = YesJoin(*static_cast<COrderIf*>(node));
            node = yes;  // step over the whole branch; the loop's end is not inside it
            // A branch without a reachable YES join ends the search with null.
            if (node == nullptr) {
                return nullptr;
            }
        }
    }
    return nullptr;
}
