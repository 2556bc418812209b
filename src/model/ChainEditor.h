#pragma once
// Builds the node structure of each instruction in the gap after a node: the nodes, their
// classes, colours, default texts and links, with the chain invariants kept. The chart's
// insert commands call it with what their dialogs returned; tests and tools build
// programs with it.

#include <string>
#include <vector>

class COrder;
class COrderCondition;
class COrderFor;
class COrderIf;
class COrderJoin;
class COrderJump;
class COrderLoopEnd;
class CRoutine;

class ChainEditor {
public:
    explicit ChainEditor(CRoutine& routine) : routine_(routine) {}

    // Comment, assignment, display, input (text: the variable, text2: the prompt), direct
    // text or call.
    COrder* AddPlain(COrder* after, int kind, std::string text, std::string text2 = {});
    // An end-of-program instruction.
    COrder* AddEnd(COrder* after);
    // A two-way branch with empty branches: its next is the YES caption, its noBranch the
    // NO caption; insert after YesJoin(...) to continue after the whole branch.
    COrderIf* AddIf(COrder* after, const std::vector<std::string>& conditions, int andMode);
    // A counted loop with an empty body and its index variable; counterId is the id of the
    // learner's counter variable, or empty.
    COrderFor* AddFor(COrder* after, std::string countText, const std::string& counterId = {});
    // A while (ORDER_WHILE) or repeat-until (ORDER_REPEAT) loop with an empty body.
    COrderCondition* AddConditionLoop(COrder* after, int kind, const std::vector<std::string>& conditions, int andMode);
    // A jump. Leaving a loop and the next pass target the end of the innermost loop the
    // gap after `after` stands in; outside every loop nothing is inserted and the result
    // is null. A goto jumps to target (which may be null until it is picked).
    COrderJump* AddJump(COrder* after, int jumpType, COrder* target = nullptr);

    // The used condition slots, in order.
    static std::vector<std::string> ConditionsOf(const COrderCondition& node);
    // Replaces the conditions and the AND/OR mode; the box grows with their number.
    static void SetConditions(COrderCondition& node, const std::vector<std::string>& conditions, int andMode);
    // The same for a while or repeat-until loop head; a repeat-until loop shows its
    // conditions at its end, so there the end grows and the head stays one line high.
    static void SetLoopConditions(COrderCondition& head, const std::vector<std::string>& conditions, int andMode);
    // Makes counterId (a variable identifier, or empty for none) the counted loop's
    // counter, shown in the texts of the head and of its loop end.
    static void SetCounter(COrderFor& head, const std::string& counterId);

    static COrderJoin* YesJoin(const COrderIf& branch);
    static COrderJoin* NoJoin(const COrderIf& branch);
    static COrderLoopEnd* LoopEndOf(const COrder& head);
    // The end of the innermost loop around the gap after the node; null outside loops.
    static COrderLoopEnd* EnclosingLoopEnd(const COrder& after);

private:
    CRoutine& routine_;
};
