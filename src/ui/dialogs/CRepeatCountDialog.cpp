/*
 * Asks for the count of a counted loop as an expression, plus an optional counter variable. OK is
 * enabled only while the edit holds non-blank text. Both "変数の挿入" and the counter button run a
 * CVariablePicker on the routine, and each then goes through AfterPicker, which refreshes the
 * shown names when the picker changed the routine. The counter is held as a bare identifier and
 * shown by rendering a variable item built from it. accept checks the count with
 * expr::CheckRepeatCount and keeps the checked text.
 */
#include "ui/dialogs/CRepeatCountDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "expr/TextCheck.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

constexpr std::string_view kVariableItemStart = "&%v";

// The identifier in a variable item "&%v" id "|" ... "&%".
std::string IdentifierOf(const std::string& reference) {
    // For example, "&%vabc|…" gives start 3 and '|' at 6, so substr(3, 3) is "abc". With no '|',
    // find returns npos and substr takes the rest of the string.
    const std::size_t start = kVariableItemStart.size();
    return reference.substr(start, reference.find('|') - start);
}

std::string ItemOf(const std::string& id) {
    // Rebuilds an item from an identifier alone, so the stored counter can be shown through the
    // renderer under the variable's current name.
    return std::string(kVariableItemStart) + id + "|" + std::string(expr::kItemMarker);
}

}  // namespace

CRepeatCountDialog::CRepeatCountDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("繰り返しの回数"));
    // A light ivory ground, the texts on a darker band.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(255, 255, 240));
    setPalette(ground);
    setAutoFillBackground(true);
    const QString band = QStringLiteral("QLabel { background: rgb(221, 221, 208); color: black; padding: 4px; }");

    auto* prompt = new QLabel(QStringLiteral("繰り返しの回数を入れて下さい "), this);
    prompt->setStyleSheet(band);
    edit_ = dialogparts::ExpressionEdit(seam_, this);
    edit_->SetRoutine(&routine_);
    // Wide enough for 24 '0' characters in the edit's font.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    prompt->setBuddy(edit_);
    auto* times = new QLabel(QStringLiteral("回繰り返す"), this);
    auto* note = new QLabel(QStringLiteral("ゼロ以下を入れても１回はこのループの中を通ります"), this);
    note->setStyleSheet(band);

    insert_ = dialogparts::SideButton(QStringLiteral("変数の挿入"), this);
    counterButton_ = dialogparts::SideButton(QStringLiteral("なし"), this);
    auto* counterGroup = new QGroupBox(QStringLiteral("カウンタ"), this);
    auto* counterLayout = new QHBoxLayout(counterGroup);
    counterLayout->addWidget(counterButton_);
    ok_ = dialogparts::OkButton(*this);
    // OK starts disabled; the connection below sets it again on each change of the edit's text.
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);

    connect(edit_, &CExpressionEdit::Changed, this, [this] { ok_->setEnabled(!expr::IsBlank(edit_->GetText())); });
    connect(insert_, &QPushButton::clicked, this, &CRepeatCountDialog::InsertVariable);
    connect(counterButton_, &QPushButton::clicked, this, &CRepeatCountDialog::ToggleCounter);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(edit_, 1);
    countRow->addWidget(times);

    auto* commands = new QHBoxLayout;
    commands->addWidget(insert_);
    commands->addStretch(1);
    commands->addWidget(counterGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(countRow);
    layout->addWidget(note);
    layout->addLayout(commands);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    setTabOrder(edit_, insert_);
    setTabOrder(insert_, counterButton_);
    setTabOrder(counterButton_, ok_);
    setTabOrder(ok_, cancel);
    edit_->setFocus(Qt::OtherFocusReason);
}

void CRepeatCountDialog::SetCount(const std::string& count) {
    edit_->SetText(count);
}

void CRepeatCountDialog::SetCounter(const std::string& counter) {
    // Only the identifier is kept; ShowCounter turns it into a caption.
    counter_ = counter;
    ShowCounter();
}

void CRepeatCountDialog::ShowCounter() {
    // An empty counter shows "なし". Otherwise the identifier is wrapped in an item and rendered
    // against the routine, so a renamed variable shows its new name.
    counterButton_->setText(counter_.empty() ? QStringLiteral("なし")
                                             : qttext::AsCaption(qttext::FromCp932(ExpressionRenderer(routine_).Render(ItemOf(counter_)))));
}

void CRepeatCountDialog::AfterPicker(const CVariablePicker& picker) {
    if (!picker.RoutineChanged()) {
        return;
    }
    routineChanged_ = true;
    edit_->SetRoutine(&routine_);  // a renamed variable shows its new name
    // The counter's variable may have been renamed too, so its caption is rebuilt along with the
    // edit.
    ShowCounter();
}

void CRepeatCountDialog::InsertVariable() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("定回ループの回数");
    // Only this picker asks for a format; the counter's picker instead sets allowArray false.
    picker.askFormat = true;
    const bool chosen = picker.Run();
    AfterPicker(picker);
    if (chosen) {
        edit_->InsertItem(picker.Reference());
    }
    edit_->setFocus(Qt::OtherFocusReason);
}

void CRepeatCountDialog::ToggleCounter() {
    // A set counter is dropped without opening a picker; only an empty counter opens one.
    if (!counter_.empty()) {
        counter_.clear();
        ShowCounter();
        return;
    }
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("回数を数えさせる変数");
    picker.allowArray = false;  // the picker then takes single integers only
    const bool chosen = picker.Run();
    AfterPicker(picker);
    if (chosen) {
        // counter_ is set as soon as a variable is picked, not held back until OK, and only the
        // identifier part of the reference is kept.
        counter_ = IdentifierOf(picker.Reference());
        ShowCounter();
    }
}

void CRepeatCountDialog::accept() {
    if (expr::IsBlank(edit_->GetText())) {
        return;  // "決定" is enabled only while there is a count
    }
    // The check works against the routine through a renderer; when it accepts, check.text, which
    // may differ from the typed text, becomes the count.
    TextCheck check = expr::CheckRepeatCount(ExpressionRenderer(routine_), edit_->GetText());
    if (!check.accepted) {
        seam_.ShowMessage(this, QString::fromStdString(check.message), QString(), DialogSeam::Icon::Warning);
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    count_ = std::move(check.text);
    QDialog::accept();
}
