#pragma once

#include <QDialog>

#include <string>

class CExpressionEdit;
class CRoutine;
class CVariablePicker;
class DialogSeam;
class QPushButton;

// "繰り返しの回数": how many times a counted loop runs, and optionally the integer variable
// that counts the rounds. The counter button toggles: "なし" picks a counter, a counter's
// name lets it go again.
class CRepeatCountDialog : public QDialog {
    Q_OBJECT

public:
    CRepeatCountDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // What to set before the dialog runs (CP932).
    void SetCount(const std::string& count);      // expression text
    void SetCounter(const std::string& counter);  // a variable's identifier; empty for none

    // The count after OK (expression text) and the counter's identifier (empty for none).
    const std::string& Count() const { return count_; }
    const std::string& Counter() const { return counter_; }
    // Whether a variable picker created, changed or deleted variables of the routine.
    bool RoutineChanged() const { return routineChanged_; }

    CExpressionEdit& Edit() const { return *edit_; }
    QPushButton& InsertButton() const { return *insert_; }
    QPushButton& CounterButton() const { return *counterButton_; }
    QPushButton& OkButton() const { return *ok_; }

    void InsertVariable();
    void ToggleCounter();
    // Checks the count's characters; a refusal is shown and the dialog stays open.
    void accept() override;

private:
    void ShowCounter();
    // Takes note of variables the picker changed: names shown anew everywhere.
    void AfterPicker(const CVariablePicker& picker);

    DialogSeam& seam_;
    CRoutine& routine_;
    CExpressionEdit* edit_;
    QPushButton* insert_;
    QPushButton* counterButton_;
    QPushButton* ok_;
    std::string count_;
    std::string counter_;
    bool routineChanged_ = false;
};
