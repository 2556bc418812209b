#pragma once

#include <QString>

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
// It never takes over Return, which stays with the dialog's OK button.
QPushButton* SideButton(const QString& text, QWidget* parent);

// The dialog's default button: Return presses it, and it calls the dialog's accept(), where
// a dialog checks its fields before it closes.
QPushButton* OkButton(QDialog& dialog, const QString& text = QStringLiteral("決定"));

// The button that closes the dialog without taking anything. Like a side button it never
// takes over Return, so that Return still means OK after the learner tabbed onto it.
QPushButton* CancelButton(QDialog& dialog, const QString& text = QStringLiteral("ｷｬﾝｾﾙ"));

// The bottom row: OK and cancel kept together at the right edge.
QHBoxLayout* ConfirmRow(QPushButton* ok, QPushButton* cancel);

}  // namespace dialogparts
