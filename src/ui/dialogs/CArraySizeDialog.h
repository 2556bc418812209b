#pragma once

#include <QDialog>

class DialogSeam;
class QLineEdit;

// "配列変数": the number of elements of an array variable, 1 to 1024.
class CArraySizeDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 1024;

    // name: the variable's name as the learner typed it.
    CArraySizeDialog(DialogSeam& seam, const QString& name, int count, QWidget* parent = nullptr);

    int Count() const { return count_; }
    QLineEdit& CountEdit() const { return *countEdit_; }

    // A count that is not a whole number from 1 to 1024 is refused with a message and the
    // dialog stays open.
    void accept() override;

private:
    DialogSeam& seam_;
    QLineEdit* countEdit_;
    int count_;
};
