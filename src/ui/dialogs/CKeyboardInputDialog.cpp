/*
 * Edits a keyboard input instruction: the variable that receives the value, shown as a read-only
 * expression item, and the prompt text. Preset fills both fields for an existing node. showEvent
 * posts Open once, and Open runs the variable picker straight away unless the dialog was preset.
 * ChooseVariable runs CVariablePicker, records any change to the routine, stores the chosen
 * reference and may propose a prompt. accept checks both fields, converts the prompt to CP932 and
 * stores variable_ and prompt_. The flag opened_ makes Open run once, and preset_ decides whether
 * it asks for a variable.
 */
#include "ui/dialogs/CKeyboardInputDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "expr/ExpressionRenderer.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

CKeyboardInputDialog::CKeyboardInputDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("キーボードから変数に値を入力"));

    variableButton_ = dialogparts::SideButton(QStringLiteral("入力変数"), this);
    connect(variableButton_, &QPushButton::clicked, this, &CKeyboardInputDialog::ChooseVariable);
    // The edit is read-only, so a variable can only come from the picker. The routine is attached
    // so that the item is drawn with the variable's name.
    variableEdit_ = new CExpressionEdit(this);
    variableEdit_->SetRoutine(&routine_);
    variableEdit_->SetReadOnly(true);
    auto* variableNote = new QLabel(QStringLiteral("この変数に値を入力させます"), this);

    auto* promptLabel = new QLabel(QStringLiteral("入力催促メッセージ　（このメッセージが表示され、キーボードからの入力を待ちます）"), this);
    promptLabel->setWordWrap(true);
    promptEdit_ = new QLineEdit(this);
    promptLabel->setBuddy(promptEdit_);

    // OK is not disabled here; only Open disables it, and only when a new instruction ends up with
    // no variable.
    ok_ = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);

    auto* variableRow = new QHBoxLayout;
    variableRow->addWidget(variableButton_);
    variableRow->addWidget(variableEdit_, 1);
    variableRow->addWidget(variableNote);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(variableRow);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(promptLabel);
    layout->addWidget(promptEdit_);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    // The tab order follows the visual order, from the variable row through the prompt to the
    // buttons.
    setTabOrder(variableButton_, variableEdit_);
    setTabOrder(variableEdit_, promptEdit_);
    setTabOrder(promptEdit_, ok_);
    setTabOrder(ok_, cancel);
    // The width is fixed at 520 px, so the word-wrapped prompt label keeps its line breaks; the
    // height comes from the layout.
    resize(520, sizeHint().height());
}

void CKeyboardInputDialog::Preset(const std::string& variable, const std::string& prompt) {
    variableEdit_->SetText(variable);
    promptEdit_->setText(qttext::FromCp932(prompt));
    preset_ = true;
}

void CKeyboardInputDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opened_) {
        // Once the dialog is up, so that it stays behind the picker and remains open
        // when the picker is cancelled.
        QTimer::singleShot(0, this, &CKeyboardInputDialog::Open);
    }
}

// The guard makes Open run only once, whether the posted timer or a caller that never shows the
// dialog gets there first.
void CKeyboardInputDialog::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    if (preset_) {
        promptEdit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // When the picker is cancelled, the edit stays empty, so OK is disabled; a later successful
    // choice enables it again.
    ChooseVariable();
    ok_->setEnabled(!variableEdit_->GetText().empty());
}

void CKeyboardInputDialog::ChooseVariable() {
    // A prompt still as proposed for the previous variable is no prompt of the learner's.
    const std::string& previous = variableEdit_->GetText();
    // Example: variable X was chosen and its proposed prompt left as it was. When Y is chosen, the
    // text equals untouched, so it is replaced with Y's proposal. If the learner had edited the
    // prompt, it is kept.
    const QString untouched = previous.empty() ? QString() : ProposedPrompt(previous);

    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("キーボードからの値を入れる変数");
    const bool chosen = picker.Run();
    // This is recorded even when the picker is cancelled, since variables may have been created,
    // renamed or deleted inside it.
    if (picker.RoutineChanged()) {
        routineChanged_ = true;
        variableEdit_->SetRoutine(&routine_);  // a renamed variable shows its new name
    }
    // On cancel, the previous variable, the prompt and the OK state stay as they were.
    if (!chosen) {
        variableButton_->setFocus(Qt::OtherFocusReason);
        return;
    }
    variableEdit_->SetText(picker.Reference());
    ok_->setEnabled(true);
    if (promptEdit_->text().isEmpty() || promptEdit_->text() == untouched) {
        promptEdit_->setText(ProposedPrompt(picker.Reference()));
    }
    promptEdit_->setFocus(Qt::OtherFocusReason);
}

QString CKeyboardInputDialog::ProposedPrompt(const std::string& reference) const {
    // The reference is rendered with the routine as it is now, so the prompt names the variable as
    // the chart shows it. The request is assembled from CP932 pieces and converted once.
    const std::string name = ExpressionRenderer(routine_).Render(reference);
    return qttext::FromCp932(cp932::Literal("変数 ") + name + cp932::Literal(" に入れる値を入力して下さい"));
}

void CKeyboardInputDialog::accept() {
    const std::string& variable = variableEdit_->GetText();
    // This guard covers a call to accept while no variable has been chosen; the dialog stays open.
    if (variable.empty()) {
        ShowWarning(QStringLiteral("値を入力させる変数を選んで下さい"));
        variableButton_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A pasted line break would end the prompt's string in the generated sources.
    const QString typed = qttext::OneLine(promptEdit_->text());
    // The conversion fails when a character cannot be written in CP932. The warning then names the
    // text, and focus goes back to the prompt.
    std::optional<std::string> prompt = qttext::ToCp932(typed);
    if (!prompt) {
        ShowWarning(qttext::UnrepresentableMessage(typed));
        promptEdit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The results are set only here, so they remain empty after Cancel.
    variable_ = variable;
    prompt_ = std::move(*prompt);
    QDialog::accept();
}

void CKeyboardInputDialog::ShowWarning(const QString& message) {
    seam_.ShowMessage(this, message, QString(), DialogSeam::Icon::Warning);
}
