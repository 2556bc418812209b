#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class CRoutine;
class DialogSeam;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// "条件式の入力": the condition of a branch or a loop, up to four relations joined all by
// AND or all by OR. Each relation is built in the condition input dialog; the list shows
// them as the chart does. A new condition starts with its first input dialog at once, and
// accepting that one finishes the list; a condition without relations is never returned.
class CConditionListDialog : public QDialog {
    Q_OBJECT

public:
    CConditionListDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // What to set before the dialog runs (CP932 texts).
    // The text over the list and the title of every input dialog this one opens.
    void SetCaption(const std::string& caption);
    // The relations to edit (at most four), in order, and whether they are joined by AND.
    void SetConditions(std::vector<std::string> conditions, bool andMode);

    // After OK: the relation texts in list order, and whether they are joined by AND
    // ("かつ (AND)") rather than OR.
    const std::vector<std::string>& Conditions() const { return conditions_; }
    bool AndMode() const;
    // Whether the routine's variables changed while the dialog was open.
    bool RoutineChanged() const { return routineChanged_; }

    // The opening: the default caption, and for an empty list the first input dialog,
    // whose answer may already close this dialog (accepted: OK; cancelled: cancel). Runs
    // once; showing the dialog runs it as soon as the dialog is up.
    void Open();

    // The buttons' operations; each does nothing where it cannot apply.
    void AddCondition();
    void DeleteCondition();
    void ChangeCondition();
    void accept() override;

    QLabel& Header() const { return *header_; }
    QListWidget& List() const { return *list_; }
    QPushButton& AddButton() const { return *add_; }
    QPushButton& DeleteButton() const { return *delete_; }
    QPushButton& ChangeButton() const { return *change_; }
    QRadioButton& AndButton() const { return *and_; }
    QRadioButton& OrButton() const { return *or_; }
    QPushButton& OkButton() const { return *ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs an input dialog, preset with the relation unless it is empty; the new relation,
    // or nothing when the input was cancelled.
    std::optional<std::string> RunInput(const std::string& preset);
    // Lists the relations again as the chart shows them and selects that row (if any).
    void Fill(int selectedRow);
    // The selected row, or -1.
    int SelectedRow() const;

    DialogSeam& seam_;
    CRoutine& routine_;
    QLabel* header_;
    QListWidget* list_;
    QPushButton* add_;
    QPushButton* delete_;
    QPushButton* change_;
    QRadioButton* and_;
    QRadioButton* or_;
    QPushButton* ok_;
    std::string inputTitle_;
    std::vector<std::string> conditions_;
    bool openStarted_ = false;
    bool initialised_ = false;  // false until the opening is over
    bool routineChanged_ = false;
};
