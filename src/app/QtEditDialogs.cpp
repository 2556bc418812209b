/*
 * Runs each kind of instruction dialog through the seam, prefills it from the given text or
 * preset, and returns the learner's answer, or nothing on cancel. Each dialog is built for the
 * routine the callback gives at the moment it is asked. All of them go through Run, which gathers
 * whether any dialog changed the routine's variables until TakeVariablesChanged reads and clears
 * that.
 */
#include "app/QtEditDialogs.h"

#include "model/CRoutine.h"
#include "ui/dialogs/CAssignmentDialog.h"
#include "ui/dialogs/CConditionListDialog.h"
#include "ui/dialogs/CDisplayDialog.h"
#include "ui/dialogs/CKeyboardInputDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CRepeatCountDialog.h"
#include "ui/dialogs/DialogSeam.h"

// routine is called anew at each question, so a dialog always sees the routine shown then.
QtEditDialogs::QtEditDialogs(DialogSeam* const& seam, std::function<CRoutine*()> routine, QWidget* parent)
    : seam_(seam), routine_(std::move(routine)), parent_(parent) {}

template <typename Dialog>
bool QtEditDialogs::Run(Dialog& dialog) {
    const bool accepted = seam_->Exec(dialog) == QDialog::Accepted;
    // Taken even when the dialog is cancelled, so a variable change made inside it still counts.
    variablesChanged_ = variablesChanged_ || dialog.RoutineChanged();
    return accepted;
}

std::optional<std::string> QtEditDialogs::AskLine(std::string_view prompt, const std::string& text) {
    COneLineTextDialog dialog(*seam_, routine_(), parent_);
    dialog.SetPrompt(std::string(prompt));
    dialog.SetText(text);
    if (!Run(dialog)) {
        return std::nullopt;
    }
    return dialog.Text();
}

std::optional<std::string> QtEditDialogs::AskAssignment(const std::string& text) {
    // Unlike AskLine, these dialogs take the routine by reference, so the callback must return a
    // routine here.
    CAssignmentDialog dialog(*seam_, *routine_(), parent_);
    // An empty text is a new assignment and leaves both sides blank.
    if (!text.empty()) {
        const CAssignmentDialog::Parts parts = CAssignmentDialog::Split(text);
        dialog.SetLeft(parts.left);
        dialog.SetRight(parts.right);
    }
    if (!Run(dialog)) {
        return std::nullopt;
    }
    return dialog.Result();
}

std::optional<std::string> QtEditDialogs::AskDisplay(const std::string& text) {
    CDisplayDialog dialog(*seam_, *routine_(), parent_);
    dialog.SetText(text);
    if (!Run(dialog)) {
        return std::nullopt;
    }
    return dialog.Text();
}

std::optional<InputAnswer> QtEditDialogs::AskInput(const InputAnswer* preset) {
    CKeyboardInputDialog dialog(*seam_, *routine_(), parent_);
    if (preset != nullptr) {
        dialog.Preset(preset->variable, preset->prompt);
    }
    if (!Run(dialog)) {
        return std::nullopt;
    }
    return InputAnswer{dialog.Variable(), dialog.Prompt()};
}

std::optional<ConditionAnswer> QtEditDialogs::AskConditions(std::string_view caption, const ConditionAnswer* preset) {
    // Shown, the dialog opens its first input by itself when it has no relations yet.
    CConditionListDialog dialog(*seam_, *routine_(), parent_);
    dialog.SetCaption(std::string(caption));
    if (preset != nullptr) {
        // Only andMode 1 turns AND on; any other value gives false.
        dialog.SetConditions(preset->conditions, preset->andMode == 1);
    }
    if (!Run(dialog)) {
        return std::nullopt;
    }
    // Going back, AND gives 1 and otherwise 0.
    return ConditionAnswer{dialog.Conditions(), dialog.AndMode() ? 1 : 0};
}

std::optional<RepeatAnswer> QtEditDialogs::AskRepeatCount(const RepeatAnswer* preset) {
    CRepeatCountDialog dialog(*seam_, *routine_(), parent_);
    if (preset != nullptr) {
        dialog.SetCount(preset->count);
        dialog.SetCounter(preset->counter);
    }
    if (!Run(dialog)) {
        return std::nullopt;
    }
    return RepeatAnswer{dialog.Count(), dialog.Counter()};
}

// Read and cleared at once, so each change is reported to one caller only.
bool QtEditDialogs::TakeVariablesChanged() {
    const bool changed = variablesChanged_;
    variablesChanged_ = false;
    return changed;
}
