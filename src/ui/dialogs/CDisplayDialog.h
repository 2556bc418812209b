#pragma once

#include <QDialog>

#include <string>

class CExpressionEdit;
class CRoutine;
class DialogSeam;
class QPushButton;

// "画面に表示するもの": the text a display instruction shows on the screen. Variables stand
// in it as items, inserted at the caret by "変数を使う" with the display format the learner
// chooses for long and real variables. Quotes, "%", "`" and backslash are refused, since
// the generators write the text into format strings and string literals.
class CDisplayDialog : public QDialog {
    Q_OBJECT

public:
    CDisplayDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // The display text of a node being changed (CP932 expression text).
    void SetText(const std::string& text);

    // The display text after OK.
    const std::string& Text() const { return text_; }
    // Whether the routine's variables changed while the dialog was open (the picker can
    // create, change and delete variables).
    bool RoutineChanged() const { return routineChanged_; }

    CExpressionEdit& Edit() const { return *edit_; }
    QPushButton& VariableButton() const { return *variable_; }

    void accept() override;

private:
    void UseVariable();
    void ShowWarning(const QString& message);

    DialogSeam& seam_;
    CRoutine& routine_;
    CExpressionEdit* edit_;
    QPushButton* variable_;
    std::string text_;
    bool routineChanged_ = false;
};
