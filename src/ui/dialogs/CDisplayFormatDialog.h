#pragma once

#include <QDialog>

#include <string>

class DialogSeam;
class QLineEdit;
class QRadioButton;

// "表示形式は？": how a long or real variable is shown by a display instruction. Hands
// back the format text of the variable item: "", "d", "x", "e", or "f" and the digit count.
class CDisplayFormatDialog : public QDialog {
    Q_OBJECT

public:
    enum Choice { Plain = 0, Integer = 1, Hexadecimal = 2, Exponential = 3, Significant = 4 };
    static constexpr int kMinDigits = 1;
    static constexpr int kMaxDigits = 9;

    explicit CDisplayFormatDialog(DialogSeam& seam, QWidget* parent = nullptr);

    // The format text after OK.
    const std::string& Format() const { return format_; }
    // The format text of a choice and digit count.
    static std::string FormatText(int choice, int digits);

    QRadioButton& ChoiceButton(int choice) const;
    QLineEdit& DigitsEdit() const { return *digits_; }

    // With "有効数字？桁で表示", a digit count outside 1 to 9 is refused with a message and
    // the dialog stays open.
    void accept() override;

private:
    DialogSeam& seam_;
    QRadioButton* choices_[5];
    QLineEdit* digits_;
    std::string format_;
};
