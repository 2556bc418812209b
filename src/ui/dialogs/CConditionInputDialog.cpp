/*
 * Builds one relation of a condition: a left variable, a relation code and a right side. The left
 * edit is read-only and is filled only through the picker or SetCondition. Choosing a left
 * variable records its scalar type in leftType_, clears and unlocks the right side, and enables
 * the relation radios that type allows. The right side takes typed text, or a picked variable that
 * Comparable accepts against leftType_. When a picker changes the routine, both edits are rendered
 * anew and leftType_ is worked out again. accept() joins the left item, one relation digit and the
 * right text.
 */
#include "ui/dialogs/CConditionInputDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

#include "expr/ExpressionRenderer.h"
#include "expr/ExpressionText.h"
#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/Cp932.h"
#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/CVariablePicker.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

// The edits' minimum width, counted in widths of 'x' in the edit's font.
constexpr int kEditMinimumCharacters = 18;
// Equality and inequality are the only relations enabled for a non-numeric left type, so these
// codes must match the positions of "＝" (0) and "≠" (5) in kRelationLabels.
constexpr int kEqual = 0;
constexpr int kNotEqual = 5;

// The radio labels by relation code; an ideographic space stands between symbol and words.
const char* const kRelationLabels[expr::kRelationCodes] = {
    "＝　等しいとき", "＜　小さい", "＞　大きい", "≦　以下", "≧　以上", "≠　等しくない",
};

// Numbers (and void) can be ordered and compared with each other; characters, texts and
// truth values only with their own kind, and only for equality.
bool IsNumeric(int scalarType) {
    // Every type code below TYPE_CHAR counts as numeric, so this test relies on the numeric type
    // codes being ordered before TYPE_CHAR.
    return scalarType < TYPE_CHAR;
}

bool Comparable(int leftType, int rightType) {
    // Two different numeric types are comparable, as are two TYPE_CHAR values; a TYPE_CHAR against
    // a numeric type is not.
    return (IsNumeric(leftType) && IsNumeric(rightType)) || leftType == rightType;
}

}  // namespace

CConditionInputDialog::CConditionInputDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("条件式の入力"));

    auto* prompt = dialogparts::PromptLabel(QStringLiteral("左から条件を入力して下さい。"), this);

    auto makeEdit = [this] {
        auto* edit = dialogparts::ExpressionEdit(seam_, this);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * kEditMinimumCharacters);
        edit->SetRoutine(&routine_);
            // Every change to either edit re-evaluates OK, so the button follows the typing.
            connect(edit, &CExpressionEdit::Changed, this, &CConditionInputDialog::UpdateOk);
        return edit;
    };
    left_ = makeEdit();
    // Read-only because the left side must be a variable item, and only the picker or SetCondition
    // supplies one.
    left_->SetReadOnly(true);
    left_->SetPlaceholderText(QStringLiteral("(変数を選択)"));
    right_ = makeEdit();
    // The right side stays locked until SetLeft unlocks it, because the allowed comparisons depend
    // on the left type.
    right_->SetReadOnly(true);

    leftButton_ = dialogparts::SideButton(QStringLiteral("変数を選択"), this);
    connect(leftButton_, &QPushButton::clicked, this, &CConditionInputDialog::ChooseLeft);
    rightButton_ = dialogparts::SideButton(QStringLiteral("変数を選択"), this);
    rightButton_->setEnabled(false);
    connect(rightButton_, &QPushButton::clicked, this, &CConditionInputDialog::ChooseRight);

    auto* leftBox = new QGroupBox(QStringLiteral("何が？（左辺）"), this);
    auto* leftLayout = new QVBoxLayout(leftBox);
    leftLayout->addWidget(left_);
    leftLayout->addWidget(leftButton_, 0, Qt::AlignRight);
    leftLayout->addStretch(1);

    auto* relationBox = new QGroupBox(QStringLiteral("関係は？"), this);
    auto* relationLayout = new QVBoxLayout(relationBox);
    relationGroup_ = new QButtonGroup(this);
    for (int code = 0; code < expr::kRelationCodes; ++code) {
        auto* button = new QRadioButton(QString::fromUtf8(kRelationLabels[code]), relationBox);
        // All relations start disabled; EnableRelations turns on the ones the left variable's type
        // allows.
        button->setEnabled(false);
        // The button id is the relation code itself, so checkedId() returns the code directly.
        relationGroup_->addButton(button, code);
        relationLayout->addWidget(button);
        relations_[code] = button;
    }

    auto* rightBox = new QGroupBox(QStringLiteral("何と？（右辺）"), this);
    auto* rightLayout = new QVBoxLayout(rightBox);
    rightLayout->addWidget(right_);
    rightLayout->addWidget(rightButton_, 0, Qt::AlignRight);
    rightLayout->addStretch(1);

    auto* sides = new QHBoxLayout;
    sides->addWidget(leftBox, 1);
    sides->addWidget(relationBox, 0);
    sides->addWidget(rightBox, 1);

    auto* note = new QLabel(
        QStringLiteral("<注意>\n数値・文字の場合は直接入力して下さい。変数はボタンを押して選んで下さい。"), this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);

    ok_ = dialogparts::OkButton(*this);
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(sides);
    layout->addWidget(note);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    // Left to right, as the learner builds the condition.
    setTabOrder(left_, leftButton_);
    // Chains the radios in code order between the left button and the right edit.
    QWidget* previous = leftButton_;
    for (QRadioButton* relation : relations_) {
        setTabOrder(previous, relation);
        previous = relation;
    }
    setTabOrder(previous, right_);
    setTabOrder(right_, rightButton_);
    setTabOrder(rightButton_, ok_);
    setTabOrder(ok_, cancel);
    leftButton_->setFocus(Qt::OtherFocusReason);
}

void CConditionInputDialog::SetTitle(const std::string& title) {
    setWindowTitle(qttext::FromCp932(title));
}

void CConditionInputDialog::SetCondition(const std::string& relation) {
    // A text that SplitRelation does not recognise as a comparison leaves every field in its
    // initial empty state.
    const std::optional<expr::RelationParts> parts = expr::SplitRelation(relation);
    if (!parts) {
        return;
    }
    const std::string left(parts->left);
    // For a stored relation the type comes from the renderer, not from a picker, since no picker
    // has run.
    SetLeft(left, ScalarTypeOfItem(left));
    // The right side is set after SetLeft, because SetLeft clears it.
    right_->SetText(std::string(parts->right));
    // A stored relation the left type no longer allows stays unchecked here; SetLeft has already
    // checked equality in that case.
    if (relations_[parts->code]->isEnabled()) {
        relations_[parts->code]->setChecked(true);
    }
    right_->setFocus(Qt::OtherFocusReason);
}

int CConditionInputDialog::ScalarTypeOfItem(const std::string& item) const {
    // The renderer already gives an array element's type.
    return ExpressionRenderer(routine_).ItemType(std::string_view(item).substr(expr::kItemMarker.size()));
}

int CConditionInputDialog::RelationCode() const {
    // Stays -1 only until the first SetLeft, which always leaves a relation checked.
    return relationGroup_->checkedId();
}

void CConditionInputDialog::ChooseLeft() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("条件式（左辺）で比べたい変数");
    const bool chosen = picker.Run();
    AfterPicker(picker.RoutineChanged());
    if (chosen) {
        // ElementTypeOf reduces an array type to its element type, so an array element is compared
        // by its scalar type.
        SetLeft(picker.Reference(), ElementTypeOf(picker.PickedType()));
        right_->setFocus(Qt::OtherFocusReason);
    }
}

void CConditionInputDialog::ChooseRight() {
    CVariablePicker picker(seam_, routine_, this);
    picker.caption = cp932::Literal("条件式（右辺）で比べたい変数");
    // The same picker is run again after a type mismatch so the learner can choose another
    // variable; a cancel ends the loop with nothing inserted.
    for (;;) {
        const bool chosen = picker.Run();
        AfterPicker(picker.RoutineChanged());
        if (!chosen) {
            break;
        }
        if (Comparable(leftType_, ElementTypeOf(picker.PickedType()))) {
            // Inserted at the caret rather than replacing the text, so a variable can be combined
            // with typed text.
            right_->InsertItem(picker.Reference());
            break;
        }
        seam_.ShowMessage(this, QStringLiteral("変数の型が違います。"), QStringLiteral("型違い"), DialogSeam::Icon::Warning);
    }
    right_->setFocus(Qt::OtherFocusReason);
}

void CConditionInputDialog::SetLeft(const std::string& item, int scalarType) {
    leftType_ = scalarType;
    left_->SetText(item);
    // A new left variable clears the right side, because the old right side may not suit the new
    // type.
    right_->SetText(std::string());
    right_->SetReadOnly(false);
    rightButton_->setEnabled(true);
    EnableRelations();
}

void CConditionInputDialog::EnableRelations() {
    for (int code = 0; code < expr::kRelationCodes; ++code) {
        // For a character left variable only codes 0 and 5 end up enabled; for any numeric type
        // all six are.
        relations_[code]->setEnabled(code == kEqual || code == kNotEqual || IsNumeric(leftType_));
    }
    // A relation is always chosen, and never one the left variable does not allow.
    QAbstractButton* checked = relationGroup_->checkedButton();
    // No relation is checked at the first SetLeft, and an ordering relation becomes disabled when
    // the left side changes to a non-numeric type; both cases fall back to equality.
    if (checked == nullptr || !checked->isEnabled()) {
        relations_[kEqual]->setChecked(true);
    }
}

void CConditionInputDialog::UpdateOk() {
    // The same two conditions that accept() checks, so a normal OK click is never refused;
    // accept() still checks them itself.
    ok_->setEnabled(!left_->GetText().empty() && !expr::IsBlank(right_->GetText()));
}

void CConditionInputDialog::AfterPicker(bool routineChanged) {
    if (!routineChanged) {
        return;
    }
    routineChanged_ = true;
    // Renamed variables show their new names; a left variable whose type was changed
    // allows other relations now.
    left_->SetRoutine(&routine_);
    right_->SetRoutine(&routine_);
    if (!left_->GetText().empty()) {
        // The picker may have changed the left variable's type, so the type is read again from the
        // edit's item.
        leftType_ = ScalarTypeOfItem(left_->GetText());
        EnableRelations();
    }
}

void CConditionInputDialog::Refuse(const QString& message) {
    seam_.ShowMessage(this, message, QString(), DialogSeam::Icon::Warning);
}

void CConditionInputDialog::accept() {
    // A relation needs both operands: the right side alone is nothing a condition can hold.
    if (left_->GetText().empty()) {
        Refuse(QStringLiteral("左辺の変数を選んで下さい。"));
        leftButton_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (expr::IsBlank(right_->GetText())) {
        Refuse(QStringLiteral("右辺に何か入れて下さい。"));
        right_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code is 0 to 5 and becomes one digit: code 3 with right side "10" gives the left item,
    // "3", then "10". A left item exists only after SetLeft, which always checks a relation, so
    // the code is never -1 here.
    condition_ = left_->GetText() + char('0' + RelationCode()) + right_->GetText();
    QDialog::accept();
}
