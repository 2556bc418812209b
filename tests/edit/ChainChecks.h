/*
 * Gives gtest tests three ways to judge a CRoutine's node chain after an edit. LinkProblems walks
 * the nodes in file order and reports, one line each, every pointer that breaks the chain's rules:
 * prev links, branch captions and joins, loop heads and ends, jump targets, and the single
 * terminating end. Describe turns the chain into a short token text, recursing into the two sides
 * of each branch, so a test can compare a whole chain with one string. SavesAndReadsBack writes a
 * document, reads it into a fresh CTamar2Doc and writes that, then reports the first byte where
 * the two saves differ.
 */
#pragma once
// Checks of a routine after edits: the links a program file does not show (prev pointers,
// owners, partners, loop heads, jump targets), a short text of the chain's structure for
// comparing whole chains, and the save → read → save round trip.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <unordered_set>

#include "model/COrderFor.h"
#include "model/COrderIf.h"
#include "model/COrderJoin.h"
#include "model/COrderJump.h"
#include "model/COrderLoopEnd.h"
#include "model/CRoutine.h"
#include "model/CTamar2Doc.h"
#include "model/ChainEditor.h"
#include "model/ChainWalk.h"
#include "model/ProgramReader.h"
#include "model/ProgramWriter.h"

namespace chaincheck {

// Every broken link of the routine, one per line; empty when there is none.
inline std::string LinkProblems(const CRoutine& routine) {
    // Every node met in file order. It tells a pointer into this routine from one that leads
    // elsewhere; the head is checked only after this walk.
    std::unordered_set<const COrder*> owned;
    ForEachInFileOrder(routine.head, [&owned](COrder* node) { owned.insert(node); });
    std::string problems;
    // Appends one line naming the node by its text and kind number, so several faults can be
    // reported together.
    auto problem = [&problems](const COrder& node, const std::string& what) {
        problems += "node \"" + node.text + "\" (kind " + std::to_string(node.kind) + "): " + what + "\n";
    };
    if (routine.head == nullptr || routine.head->kind != ORDER_START || routine.head->prev != nullptr) {
        return "the routine does not begin with a start node\n";
    }
    // Counts nodes whose next is null. Only the routine's final end may have none; an end node in
    // the middle has a next.
    int terminatingEnds = 0;
    ForEachInFileOrder(routine.head, [&](COrder* node) {
        if (node->next == nullptr) {
            ++terminatingEnds;
            if (node->kind != ORDER_END) {
                problem(*node, "the chain ends here, not at an end node");
            }
        } else if (owned.count(node->next) == 0) {
            problem(*node, "next is not a node of the routine");
        } else {
            // After a branch, the node following both joins points back to the YES join. So for a
            // NO-side join (isNoSide != 0) the expected prev of its next is its partner, not the
            // join itself.
            const auto* join = node->kind == ORDER_JOIN ? static_cast<const COrderJoin*>(node) : nullptr;
            const COrder* expectedPrev = join != nullptr && join->isNoSide != 0 ? join->partner : node;
            if (node->next->prev != expectedPrev) {
                problem(*node->next, "prev is not the node before it");
            }
        }
        switch (node->kind) {
        // A branch's next must be its YES caption, and noBranch its NO caption with the branch as
        // prev. Its two joins must be partners of each other, both owned by the branch, with the
        // YES one not marked NO-side and both leading to the same next node.
        case ORDER_IF: {
            const auto& branch = static_cast<const COrderIf&>(*node);
            COrderJoin* yes = ChainEditor::YesJoin(branch);
            COrderJoin* no = ChainEditor::NoJoin(branch);
            if (branch.next->kind != ORDER_CAPTION || branch.noBranch == nullptr ||
                branch.noBranch->kind != ORDER_CAPTION || branch.noBranch->prev != node) {
                problem(*node, "branch without its two captions");
            }
            if (yes == nullptr || no == nullptr || yes->partner != no || no->partner != yes || yes->owner != node ||
                no->owner != node || yes->isNoSide != 0 || yes->next != no->next) {
                problem(*node, "joins of the branch do not match");
            }
            break;
        }
        case ORDER_FOR:
        case ORDER_WHILE:
        case ORDER_REPEAT:
            // Each loop head kind must find its loop end.
            if (ChainEditor::LoopEndOf(*node) == nullptr) {
                problem(*node, "loop head without its loop end");
            }
            break;
        case ORDER_LOOP_END: {
            const COrder* head = static_cast<const COrderLoopEnd*>(node)->head;
            // The link must hold both ways: the head is in this routine, is a loop head kind, and
            // names this node as its loop end.
            if (owned.count(head) == 0 || !IsLoopHeadKind(head->kind) || ChainEditor::LoopEndOf(*head) != node) {
                problem(*node, "loop end whose head is not its loop's head");
            }
            break;
        }
        case ORDER_JUMP: {
            const auto& jump = static_cast<const COrderJump&>(*node);
            // A null target passes only for a goto, which has none until one is picked. A non-null
            // target must be a node of the routine, and a break or continue must aim at a loop
            // end.
            if (jump.target == nullptr ? jump.jumpType != JUMP_GOTO : owned.count(jump.target) == 0) {
                problem(*node, "jump target is not a node of the routine");
            } else if (jump.jumpType != JUMP_GOTO && jump.target->kind != ORDER_LOOP_END) {
                problem(*node, "leave-the-loop or next-pass jump not aimed at a loop end");
            }
            break;
        }
        default:
            break;
        }
    });
    // Exactly one node may lack a next. A count of 0 means the walk never ended on a null, and 2
    // means the chain stops twice.
    if (terminatingEnds != 1) {
        problems += std::to_string(terminatingEnds) + " nodes without a next\n";
    }
    return problems;
}

// Joins the conditions with " and " when andMode is 1 and " or " otherwise. For example, {"c1",
// "c2"} with andMode 0 gives "c1 or c2", and an empty list gives "".
inline std::string JoinConditions(const COrderCondition& node) {
    std::string text;
    for (const std::string& condition : ChainEditor::ConditionsOf(node)) {
        text += (text.empty() ? "" : node.andMode == 1 ? " and " : " or ") + condition;
    }
    return text;
}

// The structure from node up to the join that ends its branch (or the routine's end):
// "start a=1 if c {b=2} else {} for 3 {print x} end". Texts are shown as they are stored.
inline std::string Describe(const COrder* node) {
    std::string text;
    auto add = [&text](const std::string& token) { text += (text.empty() ? "" : " ") + token; };
    // Stopping at a join makes the recursive call for one side of a branch end at that side's
    // join. The top-level walk stops at the null after the routine's end.
    for (; node != nullptr && node->kind != ORDER_JOIN; node = node->next) {
        switch (node->kind) {
        case ORDER_START:
            add("start");
            break;
        case ORDER_END:
            // "end" marks the terminating end node, and "END" an end node that the chain goes on
            // past.
            add(node->next == nullptr ? "end" : "END");
            break;
        case ORDER_COMMENT:
            add("#" + node->text);
            break;
        case ORDER_DISPLAY:
            add("print " + node->text);
            break;
        case ORDER_INPUT:
            add("input " + node->text + "/" + node->text2);
            break;
        case ORDER_IF: {
            const auto& branch = static_cast<const COrderIf&>(*node);
            // The YES side starts after the YES caption (branch.next->next) and the NO side after
            // the NO caption. An empty side gives "{}", as in "if c {} else {}".
            add("if " + JoinConditions(branch) + " {" + Describe(branch.next->next) + "} else {" +
                Describe(branch.noBranch->next) + "}");
            // Jumps to the YES join, so the loop's node->next continues after the whole branch
            // instead of walking its sides again.
            node = ChainEditor::YesJoin(branch);
            break;
        }
        // A loop head only opens "{" and its loop end closes it, with the body described in
        // between. An empty counted loop reads "for 3 { }".
        case ORDER_FOR:
            add("for " + static_cast<const COrderFor*>(node)->countText + " {");
            break;
        case ORDER_WHILE:
            add("while " + JoinConditions(static_cast<const COrderCondition&>(*node)) + " {");
            break;
        case ORDER_REPEAT:
            add("repeat {");
            break;
        case ORDER_LOOP_END: {
            const COrder* head = static_cast<const COrderLoopEnd*>(node)->head;
            // A repeat loop shows its conditions at its end, as in "} until c and d".
            add(head->kind == ORDER_REPEAT ? "} until " + JoinConditions(static_cast<const COrderCondition&>(*head)) : "}");
            break;
        }
        case ORDER_JUMP:
            // jumpType indexes goto, break, continue in that order; at() throws for any other
            // value.
            add(std::array<const char*, 3>{"goto", "break", "continue"}.at(static_cast<const COrderJump*>(node)->jumpType));
            break;
        default:
            add(node->text);
            break;
        }
    }
    return text;
}

inline std::string Describe(const CRoutine& routine) {
    return Describe(routine.head);
}

// Saves the document, reads the bytes back into another and saves that: both saves must
// give the same bytes.
inline ::testing::AssertionResult SavesAndReadsBack(CTamar2Doc& document) {
    // The first save is read back into a separate document, so nothing read can reuse the
    // original's nodes.
    const std::string first = ProgramWriter::Write(document);
    CTamar2Doc copy;
    try {
        // A read that throws becomes a failure carrying the exception's message rather than an
        // error escaping the test.
        ProgramReader::Read(first, copy);
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "the saved program does not read back: " << error.what();
    }
    const std::string second = ProgramWriter::Write(copy);
    if (second != first) {
        // Advances to the first offset where the saves differ. If one save is a prefix of the
        // other, this is the shorter length.
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) {
            ++at;
        }
        return ::testing::AssertionFailure() << "read back, the program saves differently from byte " << at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace chaincheck
