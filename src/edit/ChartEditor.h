#pragma once
// The editing operations of the chart on one routine: inserting an instruction in the gap
// after a node (through its dialog), changing a node through its dialog, deleting a node
// or a whole branch or loop frame. Every operation keeps the chain invariants the program
// file reader checks, so the routine always saves and reads back as the same program.
// Dialogs are reached through EditDialogs, messages through the host.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/EditDialogs.h"

class COrder;
class COrderCondition;
class COrderFor;
class COrderIf;
class COrderJump;
class CRoutine;
class Host;

// The numbers the insert commands pass; they differ from the kind codes.
enum InsertCode : int {
    INSERT_COMMENT = 0,
    INSERT_END = 2,
    INSERT_ASSIGN = 3,
    INSERT_DISPLAY = 4,
    INSERT_INPUT = 5,
    INSERT_IF = 6,
    INSERT_FOR = 7,
    INSERT_WHILE = 8,
    INSERT_REPEAT = 9,
    INSERT_GOTO = 18,
    INSERT_CONTINUE = 19,
    INSERT_BREAK = 20,
};

// What an operation did, for the view.
struct EditOutcome {
    COrder* select = nullptr;  // the node to select afterwards; null: keep the selection
    bool changed = false;      // the routine changed: mark the document modified, lay out again
    // A goto whose target the learner is to pick now. newJump: it was just inserted, and
    // giving up the pick deletes it; otherwise it is an existing jump that keeps its old
    // target when the pick is given up.
    COrderJump* pickTarget = nullptr;
    bool newJump = false;
};

class ChartEditor {
public:
    ChartEditor(CRoutine& routine, EditDialogs& dialogs, Host* host);

    // Whether an instruction may go into the gap after the node: it has a next node and
    // is not a branch (whose gap would split it from its YES caption).
    static bool CanInsertAfter(const COrder* node);
    // The node new instructions really go after: the gap below the NO side's join is the
    // gap after the whole branch, which hangs from the YES side's join.
    static COrder* InsertionPoint(COrder* node);
    // A jump of the type after the node. Leaving the loop and the next pass target the end
    // of the innermost loop around the gap; outside every loop the learner is told, and
    // nothing is inserted (null).
    static COrderJump* AddJump(CRoutine& routine, COrder* after, int jumpType, Host* host);
    // Whether a counted loop's counter (a variable identifier, or empty for none) names a
    // variable of the routine; when not, the learner is told.
    static bool CounterExists(const CRoutine& routine, const std::string& counter, Host* host);
    // Puts b after a (see Link in the chain walks); a missing node is reported as the bug
    // it is, and nothing is linked.
    static bool Link(COrder* a, COrder* b, Host* host);

    // Opens the instruction's dialog and, when it is confirmed, splices the instruction's
    // nodes in after node. select: the new node (the YES caption for a branch).
    EditOutcome InsertAfter(COrder* node, int code);
    // Changes the node through its dialog; changed only when its content changed (or the
    // dialogs changed variables). A goto asks for its target to be picked again.
    EditOutcome EditNode(COrder* node);
    // Deletes the node; a loop end or loop head deletes the loop frame and keeps the body,
    // a branch keeps its YES branch. Jumps to any destroyed node go with it. Refused for
    // the start node, the terminating end node, captions and joins (select: the node).
    EditOutcome DeleteNode(COrder* node);

    CRoutine& Routine() const { return routine_; }

private:
    EditOutcome InsertInstruction(COrder* after, int code);
    EditOutcome InsertConditions(COrder* after, int kind);
    bool ChangeContent(COrder& node);
    bool ChangeLine(COrder& node, std::string_view prompt);
    bool ChangeText(COrder& node, std::optional<std::string> answer);
    bool ChangeInput(COrder& node);
    bool ChangeConditions(COrderCondition& node);
    bool ChangeCount(COrderFor& head);
    // Deletes every jump aimed at one of the doomed nodes, and the jumps aimed at those,
    // wherever they stand; jumps among the doomed nodes go with them.
    void DeleteJumpsInto(std::vector<COrder*> doomed);
    COrder* RemoveLoop(COrder& head);
    COrder* RemoveBranch(COrderIf& branch);
    COrder* RemoveSingle(COrder& node);

    CRoutine& routine_;
    EditDialogs& dialogs_;
    Host* host_;
};
