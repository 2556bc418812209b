/*
 * Builds a prompt, an expression edit bound to the routine, and a row with "変数の挿入", OK and cancel.
 * The setters, called before the dialog runs, fill in the prompt, the picker's caption, whether
 * arrays may be picked, and the starting text. InsertVariable runs a CVariablePicker on the
 * routine and puts the chosen reference at the edit's caret. accept reads the edit's text back;
 * when arrays are not allowed it first passes the text through expr::CheckArrayIndex, and a
 * refusal keeps the dialog open.
 */
#include "ui/dialogs/COneLineTextDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "expr/TextCheck.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

COneLineTextDialog::COneLineTextDialog(DialogSeam& seam, CRoutine* routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine), caption_(cp932::Literal("変数")) {
    setWindowTitle(QStringLiteral("tamarisk"));

    prompt_ = dialogparts::PromptLabel(QString(), this);
    prompt_->setObjectName(QStringLiteral("prompt"));
    prompt_->setWordWrap(true);

    edit_ = dialogparts::ExpressionEdit(seam_, this);
    edit_->SetRoutine(routine_);
    prompt_->setBuddy(edit_);

    insert_ = dialogparts::SideButton(QStringLiteral("変数の挿入"), this);
    // With no routine there is nothing to pick from, so the button starts disabled; InsertVariable
    // also returns at once for a null routine.
    insert_->setEnabled(routine_ != nullptr);
    connect(insert_, &QPushButton::clicked, this, &COneLineTextDialog::InsertVariable);
    auto* ok = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);

    QHBoxLayout* buttons = dialogparts::ConfirmRow(ok, cancel);
    buttons->insertWidget(0, insert_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);

    setTabOrder(edit_, insert_);
    setTabOrder(insert_, ok);
    setTabOrder(ok, cancel);
    edit_->setFocus(Qt::OtherFocusReason);
    resize(420, sizeHint().height());
}

void COneLineTextDialog::SetPrompt(const std::string& prompt) {
    prompt_->setText(qttext::FromCp932(prompt));
}

void COneLineTextDialog::SetCaption(const std::string& caption) {
    caption_ = caption;
}

void COneLineTextDialog::SetAllowArray(bool allowArray) {
    allowArray_ = allowArray;
}

void COneLineTextDialog::SetText(const std::string& text) {
    edit_->SetText(text);
}

void COneLineTextDialog::InsertVariable() {
    if (routine_ == nullptr) {
        return;
    }
    CVariablePicker picker(seam_, *routine_, this);
    picker.caption = caption_;
    picker.allowArray = allowArray_;
    const bool chosen = picker.Run();
    // This is checked whether or not a variable was chosen, so a cancelled picker that still
    // changed variables refreshes the edit and sets the flag.
    if (picker.RoutineChanged()) {
        routineChanged_ = true;
        edit_->SetRoutine(routine_);  // a renamed variable shows its new name
    }
    if (chosen) {
        edit_->InsertItem(picker.Reference());
    }
    edit_->setFocus(Qt::OtherFocusReason);
}

void COneLineTextDialog::accept() {
    std::string text = edit_->GetText();
    // Only when arrays are not allowed does the text go through the check, and the checked text
    // replaces the typed one; otherwise the typed text is kept unchanged.
    if (!allowArray_) {
        TextCheck check = expr::CheckArrayIndex(text);
        if (!check.accepted) {
            seam_.ShowMessage(this, QString::fromStdString(check.message), QString(), DialogSeam::Icon::Warning);
            // Returning before QDialog::accept keeps the dialog open, and text_ keeps its earlier
            // value.
            edit_->setFocus(Qt::OtherFocusReason);
            return;
        }
        text = std::move(check.text);
    }
    text_ = std::move(text);
    QDialog::accept();
}
