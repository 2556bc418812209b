/*
 * Offers five display formats as radio buttons indexed by the Choice values, and a digit-count
 * field that is enabled only while the significant-digits choice is checked. accept takes the
 * checked button and refuses a digit count outside kMinDigits to kMaxDigits for that choice. It
 * then stores FormatText's result in format_.
 */
#include "ui/dialogs/CDisplayFormatDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"

namespace {

// The digit count the field is prefilled with; it shows even while the field is disabled.
constexpr int kDefaultDigits = 8;

}  // namespace

CDisplayFormatDialog::CDisplayFormatDialog(DialogSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setWindowTitle(QStringLiteral("表示形式は？"));

    static const char* const texts[] = {
        "適当　（特に指定しない、分からない場合）",
        "整数で表示",
        "１６進数で表示",
        "指数形式で表示　（例、1.67*10^4 とか）",
        "有効数字？桁で表示　（桁数は下の欄に入れて下さい）",
    };
    auto* group = new QGroupBox(QStringLiteral("表示の仕方を工夫しますか？"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // texts follows the Choice order, so each button sits at the index of its enum value.
    for (int choice = Plain; choice <= Significant; ++choice) {
        choices_[choice] = new QRadioButton(QString::fromUtf8(texts[choice]), group);
        groupLayout->addWidget(choices_[choice]);
    }
    choices_[Plain]->setChecked(true);

    digits_ = new QLineEdit(QString::number(kDefaultDigits), this);
    // Up to two digits, or none. Values such as 0, 10 or an empty field get past the validator and
    // are refused by accept.
    digits_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), digits_));
    digits_->setEnabled(false);
    // Only the significant-digits format takes a digit count.
    connect(choices_[Significant], &QRadioButton::toggled, digits_, &QLineEdit::setEnabled);
    auto* digitsLabel = new QLabel(QStringLiteral("桁数："), this);
    digitsLabel->setBuddy(digits_);

    auto* ok = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);

    auto* digitsRow = new QHBoxLayout;
    digitsRow->addWidget(digitsLabel);
    digitsRow->addWidget(digits_);
    digitsRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(digitsRow);
    layout->addLayout(dialogparts::ConfirmRow(ok, cancel));

    choices_[Plain]->setFocus(Qt::OtherFocusReason);
}

QRadioButton& CDisplayFormatDialog::ChoiceButton(int choice) const {
    return *choices_[choice];
}

std::string CDisplayFormatDialog::FormatText(int choice, int digits) {
    switch (choice) {
    case Integer:
        return "d";
    case Hexadecimal:
        return "x";
    case Exponential:
        return "e";
    case Significant:
        // Only one digit fits: a count of 3 gives "f3". accept keeps the count within 1 to 9
        // before calling this.
        return std::string("f") + static_cast<char>('0' + digits);
    default:
        // Plain and any unknown choice give the empty format.
        return "";
    }
}

void CDisplayFormatDialog::accept() {
    int choice = Plain;
    // The buttons share one group and exclude each other, so at most one is checked; Plain stays
    // if none is.
    for (int candidate = Plain; candidate <= Significant; ++candidate) {
        if (choices_[candidate]->isChecked()) {
            choice = candidate;
        }
    }
    bool isNumber = false;
    const int digits = digits_->text().toInt(&isNumber);
    // The digit field is read for every choice but checked only for the significant-digits one;
    // the other formats ignore it.
    if (choice == Significant && (!isNumber || digits < kMinDigits || digits > kMaxDigits)) {
        seam_.ShowMessage(this, QStringLiteral("%1 から %2 までの整数を入力してください。").arg(kMinDigits).arg(kMaxDigits),
                          QString(), DialogSeam::Icon::Warning);
        digits_->setFocus(Qt::OtherFocusReason);
        // Selected so that typing replaces the refused count.
        digits_->selectAll();
        return;
    }
    format_ = FormatText(choice, digits);
    QDialog::accept();
}
