#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class CExpressionEdit;
class CRoutine;
class CVariablePicker;
class DialogSeam;
class QPushButton;

// "変数へ代入・計算": the variable that receives a value and the expression that computes
// it. Until a left-hand variable is chosen only "左辺の変数" works. The result is the
// assignment text a node stores: the left variable's item, "=" and the right side.
class CAssignmentDialog : public QDialog {
    Q_OBJECT

public:
    // A stored assignment text taken apart again.
    struct Parts {
        std::string left;   // the left variable's item; empty when the text starts with none
        std::string right;  // the expression after the "="
    };

    CAssignmentDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // Splits at the "=" that follows the left item. An array element's index is escaped, so
    // the first "&%" after the opening marker closes the item. A text that does not start
    // with an item followed by "=" is all right side.
    static Parts Split(std::string_view stored);

    // What to set before the dialog runs (CP932 expression texts).
    void SetLeft(const std::string& reference);
    void SetRight(const std::string& expression);

    // The assignment text after OK.
    const std::string& Result() const { return result_; }
    // Whether a variable picker created, changed or deleted variables of the routine.
    bool RoutineChanged() const { return routineChanged_; }

    QPushButton& LeftButton() const { return *left_; }
    CExpressionEdit& Edit() const { return *edit_; }
    QPushButton& VariableButton() const { return *variable_; }
    QPushButton& FunctionButton() const { return *function_; }
    QPushButton& OkButton() const { return *ok_; }

    void ChooseLeft();
    void InsertVariable();
    void InsertFunction();
    // Runs the checks on the right side; a refusal is shown and the dialog stays open.
    void accept() override;

private:
    // The left variable as the learner reads it: its name, an element with its index.
    QString LeftName() const;
    // Shows the left variable's name and opens the right side for editing.
    void ShowLeft();
    // Takes note of variables the picker changed: names shown anew everywhere.
    void AfterPicker(const CVariablePicker& picker);

    DialogSeam& seam_;
    CRoutine& routine_;
    QPushButton* left_;
    CExpressionEdit* edit_;
    QPushButton* variable_;
    QPushButton* function_;
    QPushButton* ok_;
    std::string leftRef_;
    std::string result_;
    bool routineChanged_ = false;
};
