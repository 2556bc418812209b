#pragma once

#include <QDialog>

#include <string>

class CExpressionEdit;
class CRoutine;
class DialogSeam;
class QLineEdit;
class QPushButton;

// "キーボードから変数に値を入力": the variable a keyboard input instruction fills and the
// prompt shown before the program waits. For a new instruction the variable is asked for
// as soon as the dialog opens; choosing one proposes a prompt naming it unless the learner
// has written a prompt of their own.
class CKeyboardInputDialog : public QDialog {
    Q_OBJECT

public:
    CKeyboardInputDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // The content of a node being changed (CP932): the variable's item and the prompt. A
    // preset dialog does not ask for a variable when it opens.
    void Preset(const std::string& variable, const std::string& prompt);
    // What happens once the dialog is up: for a new instruction, the variable is asked for
    // at once; when none is chosen, OK stays disabled until one is. Runs once; showing the
    // dialog calls it, and so can whoever runs the dialog without showing it.
    void Open();

    // The results after OK (CP932): the variable's item and the prompt.
    const std::string& Variable() const { return variable_; }
    const std::string& Prompt() const { return prompt_; }
    // Whether the routine's variables changed while the dialog was open (the picker can
    // create, change and delete variables).
    bool RoutineChanged() const { return routineChanged_; }

    CExpressionEdit& VariableEdit() const { return *variableEdit_; }
    QPushButton& VariableButton() const { return *variableButton_; }
    QLineEdit& PromptEdit() const { return *promptEdit_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseVariable();
    // The prompt proposed for a variable: its name as the chart shows it, in a request.
    QString ProposedPrompt(const std::string& reference) const;
    void ShowWarning(const QString& message);

    DialogSeam& seam_;
    CRoutine& routine_;
    CExpressionEdit* variableEdit_;
    QPushButton* variableButton_;
    QLineEdit* promptEdit_;
    QPushButton* ok_;
    std::string variable_;
    std::string prompt_;
    bool preset_ = false;
    bool opened_ = false;
    bool routineChanged_ = false;
};
