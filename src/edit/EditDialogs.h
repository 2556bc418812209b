#pragma once
// What the editing operations ask the learner for: one call per instruction dialog. The
// window answers with its dialogs, tests with scripted answers. Texts are CP932 as the
// nodes store them; nothing is returned when the learner cancels.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The relations of a condition node and how they are joined.
struct ConditionAnswer {
    std::vector<std::string> conditions;  // one to four relation texts, in order
    int andMode = 1;                      // 1: AND, 0: OR
};

// A keyboard input: the variable item and the prompt shown before the program waits.
struct InputAnswer {
    std::string variable;
    std::string prompt;
};

// A counted loop: the count expression and the counter variable's identifier (or empty).
struct RepeatAnswer {
    std::string count;
    std::string counter;
};

class EditDialogs {
public:
    virtual ~EditDialogs() = default;

    // One line of text under a prompt: comments and direct code.
    virtual std::optional<std::string> AskLine(std::string_view prompt, const std::string& text) = 0;
    // The stored assignment text ("item=expression"); empty text for a new assignment.
    virtual std::optional<std::string> AskAssignment(const std::string& text) = 0;
    virtual std::optional<std::string> AskDisplay(const std::string& text) = 0;
    // preset: the node's content when it is changed; none for a new input.
    virtual std::optional<InputAnswer> AskInput(const InputAnswer* preset) = 0;
    // caption: the heading of the condition list; preset as for AskInput.
    virtual std::optional<ConditionAnswer> AskConditions(std::string_view caption, const ConditionAnswer* preset) = 0;
    virtual std::optional<RepeatAnswer> AskRepeatCount(const RepeatAnswer* preset) = 0;
    // True when the dialogs created, changed or deleted variables of the routine since
    // the last call (their variable pickers can, also when the dialog is then cancelled);
    // asking clears it.
    virtual bool TakeVariablesChanged() = 0;
};
