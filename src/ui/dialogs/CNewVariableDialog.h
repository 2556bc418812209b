#pragma once

#include <QDialog>

#include <string>

class CVariable;
class DialogSeam;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "新規変数": the name, the type (ordinary integer or real), whether it is an array and a
// comment of a variable to create or change. Only describes the variable: its caller adds
// it to the routine. The array-size dialog and the warning about changing a variable in
// use are asked through the seam.
class CNewVariableDialog : public QDialog {
    Q_OBJECT

public:
    // The limits count CP932 bytes, the form the texts are stored in.
    static constexpr int kNameLimit = 32;
    static constexpr int kCommentLimit = 30;

    explicit CNewVariableDialog(DialogSeam& seam, QWidget* parent = nullptr);

    // Opens the dialog on an existing variable: its name, comment, type and element count.
    void Preset(const CVariable& variable);

    // The result after OK (CP932 texts); the type code with 7 added for an array.
    const std::string& Name() const { return name_; }
    const std::string& Comment() const { return comment_; }
    int Type() const { return type_; }
    int ArrayCount() const { return arrayCount_; }

    QLineEdit& NameEdit() const { return *nameEdit_; }
    QLineEdit& CommentEdit() const { return *commentEdit_; }
    QRadioButton& IntegerButton() const { return *integer_; }
    QRadioButton& RealButton() const { return *real_; }
    QCheckBox& ArrayBox() const { return *array_; }
    QPushButton& ArraySizeButton() const { return *arraySize_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

private:
    // The type choice: 0 integer, 1 real, 2 boolean (neither button checked).
    int Choice() const;
    void SetChoice(int choice);
    // The warning about changing a variable that may be in use; true to go on.
    bool ConfirmChange();
    void TypeClicked();
    void ArrayClicked(bool checked);
    // Asks for the element count; false when the array-size dialog was cancelled.
    bool AskArraySize();
    // The edit's text as CP932 (its preset bytes when it still shows them); false, with a
    // message and the focus on the edit, for a character CP932 cannot hold.
    bool TakeText(const QString& label, QLineEdit& edit, const std::string& preset, std::string& result);

    DialogSeam& seam_;
    QLineEdit* nameEdit_;
    QLineEdit* commentEdit_;
    QRadioButton* integer_;
    QRadioButton* real_;
    QCheckBox* array_;
    QPushButton* arraySize_;
    QPushButton* ok_;
    bool editing_ = false;
    std::string presetName_;
    std::string presetComment_;
    int presetType_ = 1;     // the scalar type of the variable being changed
    int initialChoice_ = 0;  // the type choice the dialog opened with
    int arrayCount_ = 10;
    std::string name_;
    std::string comment_;
    int type_ = 1;
};
