#pragma once

#include <QDialog>

#include <string>

class CExpressionEdit;
class CRoutine;
class DialogSeam;
class QLabel;
class QPushButton;

// One line of expression text under a prompt: comments, direct code and the index of an
// array variable. "変数の挿入" puts a variable picked from the routine at the caret; without
// a routine it is disabled. As an index (allowArray false) the result is escaped so that it
// can stand inside another variable item.
class COneLineTextDialog : public QDialog {
    Q_OBJECT

public:
    COneLineTextDialog(DialogSeam& seam, CRoutine* routine, QWidget* parent = nullptr);

    // What to set before the dialog runs (CP932 texts).
    void SetPrompt(const std::string& prompt);
    void SetCaption(const std::string& caption);  // the variable picker's title; "変数" by default
    void SetAllowArray(bool allowArray);
    void SetText(const std::string& text);

    // The expression text after OK (escaped for an index).
    const std::string& Text() const { return text_; }
    // Whether the routine's variables changed while the dialog was open (the picker can
    // create, change and delete variables).
    bool RoutineChanged() const { return routineChanged_; }

    CExpressionEdit& Edit() const { return *edit_; }
    QPushButton& InsertButton() const { return *insert_; }
    QLabel& PromptLabel() const { return *prompt_; }

    void accept() override;

private:
    void InsertVariable();

    DialogSeam& seam_;
    CRoutine* routine_;
    QLabel* prompt_;
    CExpressionEdit* edit_;
    QPushButton* insert_;
    std::string caption_;
    bool allowArray_ = true;
    std::string text_;
    bool routineChanged_ = false;
};
