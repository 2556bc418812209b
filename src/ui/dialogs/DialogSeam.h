#pragma once

#include <QString>

class QDialog;
class QWidget;

// How a dialog opens another dialog and asks the learner something. The GUI runs dialogs
// modally and shows message boxes with Japanese buttons; tests derive from it and answer
// each nested dialog and question in turn, so that no test races a modal loop with timers.
class DialogSeam {
public:
    enum class Icon { Information, Warning, Stop, Question };

    virtual ~DialogSeam() = default;

    // Runs the dialog modally; QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog);
    // A message the learner dismisses with "OK".
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& caption, Icon icon);
    // A question answered "はい" (true) or "いいえ" (false).
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& caption, Icon icon);

    // The seam of the running program.
    static DialogSeam& Default();
};
