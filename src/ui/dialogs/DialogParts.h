#pragma once

#include <QString>

class CExpressionEdit;
class DialogSeam;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The pieces the instruction and variable dialogs build alike, so that every dialog looks
// and answers the keyboard the same way.
namespace dialogparts {

// The prompt or header line that tells the learner what the dialog wants: dark text on a
// light band, set apart from the fields below it.
QLabel* PromptLabel(const QString& text, QWidget* parent);

// A button that does something inside the dialog (choose a variable, insert, add, ...).
// Return presses it while it has the focus; it never becomes the default button, so Return
// in an edit field stays with the dialog's OK button.
QPushButton* SideButton(const QString& text, QWidget* parent);

// The dialog's default button: Return presses it, and it calls the dialog's accept(), where
// a dialog checks its fields before it closes.
QPushButton* OkButton(QDialog& dialog, const QString& text = QStringLiteral("決定"));

// The button that closes the dialog without taking anything; Return presses it while it
// has the focus.
QPushButton* CancelButton(QDialog& dialog, const QString& text = QStringLiteral("ｷｬﾝｾﾙ"));

// An expression edit control of the dialog whose refusals (text CP932 cannot hold, the
// item marker) are shown to the learner as warnings.
CExpressionEdit* ExpressionEdit(DialogSeam& seam, QWidget* dialog);

// The bottom row: OK and cancel kept together at the right edge.
QHBoxLayout* ConfirmRow(QPushButton* ok, QPushButton* cancel);

}  // namespace dialogparts
