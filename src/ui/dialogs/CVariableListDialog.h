#pragma once

#include <QDialog>

#include <string>

#include "ui/dialogs/DialogSeam.h"

class CRoutine;
class CVariable;
class CVariableListControl;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

// "変数": the variables of one routine, to create, change and delete them, and, outside
// edit mode, to choose one. The choice comes back as a variable item without a format
// (an array variable with the index asked through the one-line text dialog).
class CVariableListDialog : public QDialog {
    Q_OBJECT

public:
    CVariableListDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent = nullptr);

    // Set before the dialog runs.
    void SetTitle(const std::string& title);  // CP932; "変数" when empty
    void SetAllowArray(bool allowArray);
    // Edit mode, titled "変数の編集": nothing is chosen, Cancel is disabled, OK reads "終わる".
    void SetEditMode(bool editMode);

    // The chosen variable's item ("&%v" id "|" [array part] "&%") and type code.
    const std::string& Reference() const { return reference_; }
    int PickedType() const { return pickedType_; }
    // Whether a variable was created, changed or deleted.
    bool RoutineChanged() const { return routineChanged_; }

    CVariableListControl& List() const { return *list_; }
    QPushButton& NewButton() const { return *new_; }
    QPushButton& DeleteButton() const { return *delete_; }
    QPushButton& ChangeButton() const { return *change_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

    // Selects the row of the variable of that name (CP932); false when it is not listed.
    bool SelectName(const std::string& name);

    void NewVariable();
    void DeleteVariable();
    void ChangeVariable();
    void accept() override;
    // Outside edit mode, cancels; in edit mode (Escape, closing the window) ends the
    // editing like "終わる", since there is nothing to cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the variable's item the reference; for an array asks for its index. False,
    // with a message, when no index was given.
    bool MakeReference(const CVariable& variable);
    // For a routine without variables: says so and opens the new-variable dialog.
    void OfferNewVariable();
    // Lists the routine's variables again, selecting the one of that identifier.
    void Refill(const std::string& selectedId = {});
    QTreeWidgetItem* SelectedRow() const;
    // The local variable a row shows; none for an argument.
    CVariable* LocalOfRow(const QTreeWidgetItem& row) const;
    // The local variable or argument a row shows.
    CVariable* VariableOfRow(const QTreeWidgetItem& row) const;
    // The local variable of the selected row, for the action ("削除", "変更"); none, after
    // a message, without a selection or for an argument: arguments belong to the
    // routine's callers too, so they are neither deleted nor changed here.
    CVariable* SelectedLocal(const QString& action);
    void Tell(const QString& text, DialogSeam::Icon icon);

    DialogSeam& seam_;
    CRoutine& routine_;
    CVariableListControl* list_;
    QLabel* prompt_;
    QPushButton* new_;
    QPushButton* delete_;
    QPushButton* change_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool allowArray_ = true;
    bool editMode_ = false;
    bool offeredNew_ = false;
    std::string reference_;
    int pickedType_ = 0;
    bool routineChanged_ = false;
};
