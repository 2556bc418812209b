#pragma once

#include <QDialog>

#include <string>

class DialogSeam;
class QPushButton;
class QTreeWidget;

// "関数の挿入": the library functions an assignment may use, one row each with its
// arguments and an explanation. The result is what the chosen row inserts into the
// expression: the function item and the parentheses its arguments go in.
class CFunctionDialog : public QDialog {
    Q_OBJECT

public:
    explicit CFunctionDialog(DialogSeam& seam, QWidget* parent = nullptr);

    // The chosen function's item and argument template (CP932) after OK; empty otherwise.
    const std::string& Result() const { return result_; }

    // Selects the row of the function of that name; false when there is none.
    bool SelectName(const std::string& name);

    QTreeWidget& List() const { return *list_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

private:
    DialogSeam& seam_;
    QTreeWidget* list_;
    QPushButton* ok_;
    std::string result_;
};
