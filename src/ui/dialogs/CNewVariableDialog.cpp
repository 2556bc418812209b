/*
 * Creates a variable, or edits one, with name, scalar type, array flag and count, and comment.
 * Both text fields are limited by a validator that counts CP932 bytes. The type is shown through
 * two radio buttons plus a boolean choice that has no button, mapped to and from the TYPE_
 * constants. Preset switches to editing mode, where changing the type or the array flag must first
 * be confirmed and is undone on No. accept converts the texts back to CP932 (untouched preset
 * texts keep their bytes), adds TYPE_ARRAY_OFFSET when the array box is checked, and stores name_,
 * comment_ and type_. arrayCount_ is shared by Preset, ArrayClicked and AskArraySize.
 */
#include "ui/dialogs/CNewVariableDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

#include "model/CVariable.h"
#include "ui/dialogs/CArraySizeDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

// The type choices. The boolean choice has no radio button: a boolean variable (read from
// a file) shows with neither button checked.
constexpr int kIntegerChoice = 0;
constexpr int kRealChoice = 1;
constexpr int kBooleanChoice = 2;  // no radio button offers it

// Any choice other than real or boolean gives TYPE_INT.
int TypeOfChoice(int choice) {
    switch (choice) {
    case kRealChoice:
        return TYPE_REAL;
    case kBooleanChoice:
        return TYPE_BOOL;
    default:
        return TYPE_INT;
    }
}

// Any type other than real or boolean maps to the integer choice. accept then keeps the preset
// type while that choice is left alone.
int ChoiceOfType(int scalarType) {
    switch (scalarType) {
    case TYPE_REAL:
        return kRealChoice;
    case TYPE_BOOL:
        return kBooleanChoice;
    default:
        return kIntegerChoice;
    }
}

// Bytes a text takes in CP932; a character CP932 cannot hold counts as two (it is
// refused when the dialog takes the text).
int Cp932ByteCount(const QString& text) {
    // CP932 takes one byte for ASCII and two for kanji, so "A漢" counts as 3 bytes.
    int bytes = 0;
    // Working on UCS-4 code points means a surrogate pair is converted as one character, not as
    // two halves.
    for (const char32_t code : text.toUcs4()) {
        const std::optional<std::string> character = qttext::ToCp932(QString::fromUcs4(&code, 1));
        bytes += character ? static_cast<int>(character->size()) : 2;
    }
    return bytes;
}

// Accepts text up to a number of CP932 bytes. A typed character or a paste that would go
// beyond is refused whole, so that no character is cut or dropped.
class Cp932LengthValidator : public QValidator {
public:
    Cp932LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

    // Returning Invalid instead of Intermediate makes the line edit reject the whole change.
    // Example: with a limit of 8, typing "漢" after "ABCDEFG" would make 9 bytes, so the text stays
    // "ABCDEFG".
    State validate(QString& input, int&) const override {
        return Cp932ByteCount(input) <= maxBytes_ ? Acceptable : Invalid;
    }

private:
    int maxBytes_;
};

QLineEdit* LimitedEdit(int maxBytes, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // The validator is parented to the edit, so it is deleted with it.
    edit->setValidator(new Cp932LengthValidator(maxBytes, edit));
    return edit;
}

// A count of 10 gives "10個".
QString CountCaption(int count) {
    return QString::number(count) + QStringLiteral("個");
}

}  // namespace

CNewVariableDialog::CNewVariableDialog(DialogSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setWindowTitle(QStringLiteral("新規変数"));

    auto* icon = new QLabel(this);
    icon->setPixmap(CVariableListControl::TypeIcon(TYPE_INT).pixmap(QSize(32, 32)));
    auto* intro = new QLabel(QStringLiteral("新しく変数（値を書き込む『メモ用紙』）\n　　　を作成します。"), this);

    auto* nameLabel = new QLabel(QStringLiteral("名前を入れて下さい。( 1～ 8文字の英数）"), this);
    nameEdit_ = LimitedEdit(kNameLimit, this);
    nameLabel->setBuddy(nameEdit_);

    auto* typeGroup = new QGroupBox(QStringLiteral("型はどうしますか？"), this);
    integer_ = new QRadioButton(QStringLiteral("普通の整数 (±32,767　普通の用途)"), typeGroup);
    real_ = new QRadioButton(QStringLiteral("実数 (有効桁数　約12桁  計算用)"), typeGroup);
    // Integer is the default for a new variable.
    integer_->setChecked(true);
    auto* typeLayout = new QVBoxLayout(typeGroup);
    typeLayout->addWidget(integer_);
    typeLayout->addWidget(real_);

    array_ = new QCheckBox(QStringLiteral("配列"), this);
    arraySize_ = dialogparts::SideButton(QStringLiteral("変更"), this);
    // The size button stays disabled until the array box is checked, or until Preset loads an
    // array.
    arraySize_->setEnabled(false);

    auto* commentLabel =
        new QLabel(QStringLiteral("この変数のコメント、使い道などを入れて下さい。\n（後で見るとき便利です）"), this);
    commentEdit_ = LimitedEdit(kCommentLimit, this);
    commentLabel->setBuddy(commentEdit_);

    ok_ = dialogparts::OkButton(*this);
    // textChanged also fires on setText, so a preset name enables OK.
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);

    connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& name) { ok_->setEnabled(!name.isEmpty()); });
    // clicked is emitted only for user clicks, not for setChecked, so the programmatic changes in
    // SetChoice and ArrayClicked do not run these handlers again.
    connect(integer_, &QRadioButton::clicked, this, &CNewVariableDialog::TypeClicked);
    connect(real_, &QRadioButton::clicked, this, &CNewVariableDialog::TypeClicked);
    connect(array_, &QCheckBox::clicked, this, &CNewVariableDialog::ArrayClicked);
    connect(arraySize_, &QPushButton::clicked, this, &CNewVariableDialog::AskArraySize);

    auto* introRow = new QHBoxLayout;
    introRow->addWidget(icon, 0, Qt::AlignTop);
    introRow->addWidget(intro, 1);

    auto* arrayRow = new QHBoxLayout;
    arrayRow->addWidget(array_);
    arrayRow->addWidget(arraySize_);
    arrayRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(introRow);
    layout->addSpacing(6);
    layout->addWidget(nameLabel);
    layout->addWidget(nameEdit_);
    layout->addWidget(typeGroup);
    layout->addLayout(arrayRow);
    layout->addWidget(commentLabel);
    layout->addWidget(commentEdit_);
    layout->addStretch(1);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void CNewVariableDialog::Preset(const CVariable& variable) {
    // In editing mode, a change of type or array flag must be confirmed.
    editing_ = true;
    // The raw preset bytes are kept so that TakeText can hand back an unchanged text byte for
    // byte.
    presetName_ = variable.name;
    presetComment_ = variable.comment;
    nameEdit_->setText(qttext::FromCp932(variable.name));
    commentEdit_->setText(qttext::FromCp932(variable.comment));
    const bool isArray = variable.IsArray();
    // For an array this is the element type. initialChoice_ is the choice to return to when a
    // change is declined.
    presetType_ = variable.ElementType();
    initialChoice_ = ChoiceOfType(presetType_);
    SetChoice(initialChoice_);
    array_->setChecked(isArray);
    arraySize_->setEnabled(isArray);
    // For a non-array, arrayCount_ keeps its earlier value, which the size dialog starts from if
    // the box is checked later.
    if (isArray) {
        arrayCount_ = variable.GetCount();
        arraySize_->setText(CountCaption(arrayCount_));
    }
}

int CNewVariableDialog::Choice() const {
    if (integer_->isChecked()) {
        return kIntegerChoice;
    }
    // Neither button checked means the boolean choice, as SetChoice leaves it for a boolean
    // preset.
    return real_->isChecked() ? kRealChoice : kBooleanChoice;
}

void CNewVariableDialog::SetChoice(int choice) {
    // The boolean choice has no button: both are cleared, which auto-exclusive buttons
    // only allow while they are not exclusive.
    for (QRadioButton* button : {integer_, real_}) {
        button->setAutoExclusive(false);
    }
    integer_->setChecked(choice == kIntegerChoice);
    real_->setChecked(choice == kRealChoice);
    for (QRadioButton* button : {integer_, real_}) {
        button->setAutoExclusive(true);
    }
}

bool CNewVariableDialog::ConfirmChange() {
    return seam_.AskYesNo(this,
                          QStringLiteral("既にこの変数がどこかで使われている場合大変なことになります\n"
                                         "本当に変更しますか？(何処にも使われてなければ結構です)"),
                          QStringLiteral("変更についての警告"), DialogSeam::Icon::Warning);
}

void CNewVariableDialog::TypeClicked() {
    // A confirmation is asked for only when editing and the new choice differs from the initial
    // one; going back to the initial choice needs none. On No, the initial choice is restored.
    if (editing_ && Choice() != initialChoice_ && !ConfirmChange()) {
        SetChoice(initialChoice_);
    }
}

void CNewVariableDialog::ArrayClicked(bool checked) {
    // When editing, the click is confirmed first. On No, the box is reset to its state before the
    // click and nothing else changes.
    if (editing_ && !ConfirmChange()) {
        array_->setChecked(!checked);
        return;
    }
    // Checking the box asks for a size at once. Cancelling the size dialog, like unchecking the
    // box, clears the box and disables the size button, while arrayCount_ is kept.
    if (checked && AskArraySize()) {
        return;
    }
    array_->setChecked(false);
    arraySize_->setEnabled(false);
}

bool CNewVariableDialog::AskArraySize() {
    // The size dialog is given the name typed so far and the current count to start from.
    CArraySizeDialog sizeDialog(seam_, nameEdit_->text(), arrayCount_, this);
    if (seam_.Exec(sizeDialog) != QDialog::Accepted) {
        return false;
    }
    // The count and the button's caption change only when the size dialog is accepted.
    arrayCount_ = sizeDialog.Count();
    arraySize_->setText(CountCaption(arrayCount_));
    arraySize_->setEnabled(true);
    return true;
}

bool CNewVariableDialog::TakeText(const QString& label, QLineEdit& edit, const std::string& preset,
                                  std::string& result) {
    // An untouched text keeps its bytes, also those that form no CP932 character.
    if (edit.text() == qttext::FromCp932(preset)) {
        result = preset;
        return true;
    }
    if (std::optional<std::string> bytes = qttext::ToCp932(edit.text())) {
        result = std::move(*bytes);
        return true;
    }
    // The label starts the message, for example "「名前」に", and focus goes to the field that failed.
    seam_.ShowMessage(this, label + qttext::UnrepresentableMessage(edit.text()), QString(), DialogSeam::Icon::Warning);
    edit.setFocus(Qt::OtherFocusReason);
    return false;
}

void CNewVariableDialog::accept() {
    // OK is disabled without a name; Enter then does nothing either.
    if (!ok_->isEnabled()) {
        return;
    }
    std::string name;
    std::string comment;
    // The name is checked before the comment; the first failure stops accept and leaves every
    // result unchanged.
    if (!TakeText(QStringLiteral("「名前」に"), *nameEdit_, presetName_, name) ||
        !TakeText(QStringLiteral("「コメント」に"), *commentEdit_, presetComment_, comment)) {
        return;
    }
    // A type no button offers (long, character, text) stays what it was unless the
    // learner chose another.
    const int scalarType = editing_ && Choice() == initialChoice_ ? presetType_ : TypeOfChoice(Choice());
    // The array flag is stored by adding TYPE_ARRAY_OFFSET to the scalar type.
    type_ = scalarType + (array_->isChecked() ? TYPE_ARRAY_OFFSET : 0);
    name_ = std::move(name);
    comment_ = std::move(comment);
    QDialog::accept();
}
