#pragma once

#include <functional>

#include "edit/EditDialogs.h"

class CRoutine;
class DialogSeam;
class QWidget;

// The editing operations' questions answered with the instruction dialogs, run through
// the application's dialog seam, for the routine the chart shows, over the main window.
class QtEditDialogs : public EditDialogs {
public:
    // seam: the application's seam pointer, read at every question (tests replace it);
    // routine: the routine the chart shows at the time of the question.
    QtEditDialogs(DialogSeam* const& seam, std::function<CRoutine*()> routine, QWidget* parent);

    std::optional<std::string> AskLine(std::string_view prompt, const std::string& text) override;
    std::optional<std::string> AskAssignment(const std::string& text) override;
    std::optional<std::string> AskDisplay(const std::string& text) override;
    std::optional<InputAnswer> AskInput(const InputAnswer* preset) override;
    std::optional<ConditionAnswer> AskConditions(std::string_view caption, const ConditionAnswer* preset) override;
    std::optional<RepeatAnswer> AskRepeatCount(const RepeatAnswer* preset) override;
    bool TakeVariablesChanged() override;

private:
    // Runs the dialog through the seam and notes whether it changed the routine's
    // variables, whatever its outcome; true when it was accepted.
    template <typename Dialog>
    bool Run(Dialog& dialog);

    DialogSeam* const& seam_;
    std::function<CRoutine*()> routine_;
    QWidget* parent_;
    bool variablesChanged_ = false;
};
