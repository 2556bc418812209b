/*
 * Asks for the element count of an array variable in a one-field dialog. The field starts with the
 * current count, selected so that typing replaces it. The validator keeps the text to at most five
 * digits, and accept() parses it and checks it against kMinCount and kMaxCount, so the range is
 * enforced only at OK. Count() returns the constructor's count until an accepted OK stores the new
 * one.
 */
#include "ui/dialogs/CArraySizeDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"

CArraySizeDialog::CArraySizeDialog(DialogSeam& seam, const QString& name, int count, QWidget* parent)
    : QDialog(parent), seam_(seam), count_(count) {
    setWindowTitle(QStringLiteral("配列変数"));

    countEdit_ = new QLineEdit(QString::number(count), this);
    // Digits only; the range is checked at OK, where a refusal can say what is wanted.
    countEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), countEdit_));
    countEdit_->selectAll();

    auto* prompt = new QLabel(QStringLiteral("用意する配列の個数を入れて下さい"), this);
    prompt->setBuddy(countEdit_);
    auto* nameLabel = new QLabel(QStringLiteral("変数："), this);
    auto* nameValue = new QLabel(name, this);
    nameValue->setTextFormat(Qt::PlainText);
    nameValue->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = dialogparts::OkButton(*this, QStringLiteral("設定"));
    auto* cancel = dialogparts::CancelButton(*this);

    auto* fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(nameValue, 0, 1, 1, 2);
    fields->addWidget(countEdit_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("個"), this), 1, 2);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(dialogparts::ConfirmRow(ok, cancel));

    setTabOrder(countEdit_, ok);
    setTabOrder(ok, cancel);
    countEdit_->setFocus(Qt::OtherFocusReason);
}

void CArraySizeDialog::accept() {
    bool isNumber = false;
    // An empty field makes toInt fail and is refused like any non-number; five digits such as
    // 99999 pass the validator but fail the upper bound here.
    const int count = countEdit_->text().toInt(&isNumber);
    if (!isNumber || count < kMinCount || count > kMaxCount) {
        seam_.ShowMessage(this, QStringLiteral("%1 から %2 までの整数を入力してください。").arg(kMinCount).arg(kMaxCount),
                          QString(), DialogSeam::Icon::Warning);
        countEdit_->setFocus(Qt::OtherFocusReason);
        countEdit_->selectAll();
        return;
    }
    // Stored only after every check has passed, so after Cancel or a refusal Count() still gives
    // the count passed to the constructor.
    count_ = count;
    QDialog::accept();
}
