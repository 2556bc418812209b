/*
 * Edits a display instruction's text in an expression edit bound to the routine, so variable items
 * show by name. "変数を使う" runs a variable picker that also asks for the display format, and it
 * inserts the chosen reference at the caret. accept checks the text with expr::CheckDisplay and
 * keeps it in text_ only when it is accepted; otherwise it warns and the dialog stays open.
 * routineChanged_ records whether the picker altered the routine's variables.
 */
#include "ui/dialogs/CDisplayDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "expr/ExpressionRenderer.h"
#include "expr/TextCheck.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"

CDisplayDialog::CDisplayDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("画面に表示するもの"));

    edit_ = dialogparts::ExpressionEdit(seam_, this);
    // Binds the edit to the routine, so variable items render by name from the start.
    edit_->SetRoutine(&routine_);

    auto* note = new QLabel(QStringLiteral("変数を表示したいときは 「変数を使う」 ボタンを押して、"
                                           "表示したいものを選ぶとカーソールのある位置に挿入されます。"),
                            this);
    note->setWordWrap(true);
    variable_ = dialogparts::SideButton(QStringLiteral("変数を使う"), this);
    connect(variable_, &QPushButton::clicked, this, &CDisplayDialog::UseVariable);

    auto* group = new QGroupBox(QStringLiteral("ここに表示する内容を書いて下さい"), this);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(note, 1);
    noteRow->addWidget(variable_, 0, Qt::AlignTop);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(edit_);
    groupLayout->addLayout(noteRow);

    auto* ok = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(dialogparts::ConfirmRow(ok, cancel));

    setTabOrder(edit_, variable_);
    setTabOrder(variable_, ok);
    setTabOrder(ok, cancel);
    edit_->setFocus(Qt::OtherFocusReason);
    resize(520, sizeHint().height());
}

void CDisplayDialog::SetText(const std::string& text) {
    edit_->SetText(text);
}

void CDisplayDialog::UseVariable() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("画面へ内容を表示させたい変数");
    picker.askFormat = true;
    const bool chosen = picker.Run();
    // The edit is bound again before the insertion, so a variable the picker just created or
    // renamed renders by its current name.
    if (picker.RoutineChanged()) {
        routineChanged_ = true;
        edit_->SetRoutine(&routine_);  // a renamed variable shows its new name
    }
    if (chosen) {
        edit_->InsertItem(picker.Reference());
    }
    // Focus returns to the edit whether or not a variable was chosen, so typing can go on.
    edit_->setFocus(Qt::OtherFocusReason);
}

void CDisplayDialog::accept() {
    TextCheck check = expr::CheckDisplay(ExpressionRenderer(routine_), edit_->GetText());
    if (!check.accepted) {
        // The dialog stays open and text_ keeps its previous value.
        ShowWarning(QString::fromStdString(check.message));
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    text_ = std::move(check.text);
    QDialog::accept();
}

void CDisplayDialog::ShowWarning(const QString& message) {
    seam_.ShowMessage(this, message, QString(), DialogSeam::Icon::Warning);
}
