/*
 * Builds a node's assignment text from a left variable chosen in a picker and a right-hand
 * expression typed in an expression edit. The right side, its "変数を使う" and "関数を使う" buttons and OK
 * start disabled. ShowLeft opens them once leftRef_ holds a reference, whether it came from
 * SetLeft before the dialog runs or from ChooseLeft. Any picker run may change the routine's
 * variables, so AfterPicker records that and renders the names again. accept() hands both sides to
 * expr::CheckAssignment and either keeps its text as the result or shows its message and stays
 * open.
 */
#include "ui/dialogs/CAssignmentDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "expr/TextCheck.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CFunctionDialog.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

CAssignmentDialog::CAssignmentDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("変数へ代入・計算"));

    left_ = dialogparts::SideButton(QStringLiteral("左辺の変数"), this);
    auto* equals = new QLabel(QStringLiteral("="), this);
    edit_ = dialogparts::ExpressionEdit(seam_, this);
    edit_->SetRoutine(&routine_);
    edit_->SetPlaceholderText(QStringLiteral("（左辺の変数を入れて下さい）"));
    edit_->setEnabled(false);
    // Wide enough for 32 digit widths in the edit's own font, so a typical expression fits without
    // scrolling.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 32);

    auto* direction = new QLabel(QStringLiteral("（左辺）　←  （右辺）"), this);
    auto* hint = new QLabel(QStringLiteral("ここに式を書きます"), this);
    hint->setBuddy(edit_);

    variable_ = dialogparts::SideButton(QStringLiteral("変数を使う"), this);
    function_ = dialogparts::SideButton(QStringLiteral("関数を使う"), this);
    variable_->setEnabled(false);
    function_->setEnabled(false);
    ok_ = dialogparts::OkButton(*this);
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);

    connect(left_, &QPushButton::clicked, this, &CAssignmentDialog::ChooseLeft);
    connect(variable_, &QPushButton::clicked, this, &CAssignmentDialog::InsertVariable);
    connect(function_, &QPushButton::clicked, this, &CAssignmentDialog::InsertFunction);

    auto* sides = new QGridLayout;
    sides->addWidget(direction, 0, 0, 1, 2);
    sides->addWidget(hint, 0, 2);
    sides->addWidget(left_, 1, 0);
    sides->addWidget(equals, 1, 1);
    sides->addWidget(edit_, 1, 2);
    sides->setColumnStretch(2, 1);

    QHBoxLayout* buttons = dialogparts::ConfirmRow(ok_, cancel);
    buttons->insertWidget(0, variable_);
    buttons->insertWidget(1, function_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addLayout(buttons);

    setTabOrder(left_, edit_);
    setTabOrder(edit_, variable_);
    setTabOrder(variable_, function_);
    setTabOrder(function_, ok_);
    setTabOrder(ok_, cancel);
    left_->setFocus(Qt::OtherFocusReason);
}

CAssignmentDialog::Parts CAssignmentDialog::Split(std::string_view stored) {
    // Traced: a text made of the marker, a name, the marker, "=" and "a+1" gives left = everything
    // up to and including the closing marker, and right = "a+1". A missing closing marker, or
    // anything other than "=" right after it, falls through to the all-right-side result.
    if (stored.substr(0, expr::kItemMarker.size()) == expr::kItemMarker) {
        // The search starts after the opening marker so that the same marker is not found again as
        // its own close.
        const std::size_t close = cp932::Find(stored, expr::kItemMarker, expr::kItemMarker.size());
        if (close != std::string_view::npos) {
            const std::size_t end = close + expr::kItemMarker.size();
            // The end < size test also guards the index: a text that ends right after the closing
            // marker has no "=" and is all right side.
            if (end < stored.size() && stored[end] == '=') {
                return {std::string(stored.substr(0, end)), std::string(stored.substr(end + 1))};
            }
        }
    }
    return {{}, std::string(stored)};
}

void CAssignmentDialog::SetLeft(const std::string& reference) {
    leftRef_ = reference;
    ShowLeft();
}

void CAssignmentDialog::SetRight(const std::string& expression) {
    edit_->SetText(expression);
}

QString CAssignmentDialog::LeftName() const {
    return qttext::AsCaption(qttext::FromCp932(ExpressionRenderer(routine_).Render(leftRef_)));
}

void CAssignmentDialog::ShowLeft() {
    // An empty reference leaves the right side, the insert buttons and OK disabled, so SetLeft
    // with an empty string changes nothing visible.
    if (leftRef_.empty()) {
        return;
    }
    left_->setText(LeftName());
    edit_->SetPlaceholderText(QString());
    edit_->setEnabled(true);
    variable_->setEnabled(true);
    function_->setEnabled(true);
    ok_->setEnabled(true);
    // Focus moves to the right side because the expression is the next thing the learner types.
    edit_->setFocus(Qt::OtherFocusReason);
}

void CAssignmentDialog::AfterPicker(const CVariablePicker& picker) {
    if (!picker.RoutineChanged()) {
        return;
    }
    routineChanged_ = true;
    edit_->SetRoutine(&routine_);  // a renamed variable shows its new name
    if (!leftRef_.empty()) {
        left_->setText(LeftName());
    }
}

void CAssignmentDialog::ChooseLeft() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("計算結果を入れる変数");
    // AfterPicker runs even when the picker was cancelled, because variables may have been
    // created, renamed or deleted before the cancel.
    const bool chosen = picker.Run();
    AfterPicker(picker);
    if (chosen) {
        // Choosing a new left variable replaces the old one but keeps whatever is already typed on
        // the right.
        leftRef_ = picker.Reference();
        ShowLeft();
    }
}

void CAssignmentDialog::InsertVariable() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("計算式で使う変数");
    const bool chosen = picker.Run();
    AfterPicker(picker);
    if (chosen) {
        edit_->InsertItem(picker.Reference());
    }
    edit_->setFocus(Qt::OtherFocusReason);
}

void CAssignmentDialog::InsertFunction() {
    CFunctionDialog functions(seam_, this);
    if (seam_.Exec(functions) == QDialog::Accepted) {
        // The function item, then the parentheses its arguments go in; the caret is put
        // right after the "(", where the first argument is typed.
        const std::string& inserted = functions.Result();
        // The item ends at the closing marker, found by searching from after the opening one;
        // whatever follows it in the result is the parentheses text.
        const std::size_t itemEnd =
            cp932::Find(inserted, expr::kItemMarker, expr::kItemMarker.size()) + expr::kItemMarker.size();
        const std::string parentheses = inserted.substr(itemEnd);
        edit_->InsertItem(inserted.substr(0, itemEnd));
        if (!parentheses.empty()) {
            edit_->TypeText(QString::fromLatin1(parentheses));
            // Steps back over everything after the "(": for "()" that is 2 - 0 - 1 = 1 step, which
            // leaves the caret between the parentheses.
            edit_->StepCaretBack(static_cast<int>(parentheses.size() - parentheses.find('(') - 1));
        }
    }
    edit_->setFocus(Qt::OtherFocusReason);
}

void CAssignmentDialog::accept() {
    if (leftRef_.empty()) {
        return;  // "決定" stays disabled until the left side is chosen
    }
    // The check receives the renderer, the left reference and the current right text together, and
    // its outcome decides between a refusal and the result.
    TextCheck check = expr::CheckAssignment(ExpressionRenderer(routine_), leftRef_, edit_->GetText());
    if (!check.accepted) {
        seam_.ShowMessage(this, QString::fromStdString(check.message), QString(), DialogSeam::Icon::Warning);
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // result_ is written only on success, so Result() stays empty after a refusal or a cancel.
    result_ = std::move(check.text);
    QDialog::accept();
}
