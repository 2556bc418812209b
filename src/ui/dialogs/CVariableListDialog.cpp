/*
 * Lets the learner create, change and delete a routine's variables and, outside edit mode, choose
 * one as a variable item. Each button handler finds the selected row's variable again in the
 * routine through the identifier and name stored on the row, changes the routine, sets
 * routineChanged_ and calls Refill to rebuild the list with the affected variable selected.
 * Choosing runs MakeReference, which fills reference_ and pickedType_ and, for an array, asks for
 * the index in a nested one-line text dialog that may itself edit the routine. Every nested dialog
 * and message goes through seam_.
 */
#include "ui/dialogs/CVariableListDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "expr/TextCheck.h"
#include "model/CRoutine.h"
#include "model/CVariable.h"
#include "model/CVariableArray.h"
#include "model/Cp932.h"
#include "ui/dialogs/CNewVariableDialog.h"
#include "ui/dialogs/COneLineTextDialog.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

const QString kChooseVariable = QStringLiteral("変数を選んで下さい");

// Reads column 0's data for the role as raw bytes, so names and identifiers are compared in CP932
// exactly as stored, without going through QString.
std::string RowBytes(const QTreeWidgetItem& row, int role) {
    return row.data(0, role).toByteArray().toStdString();
}

// The variable the new-variable dialog describes, under the given identifier.
std::unique_ptr<CVariable> DescribedVariable(const CNewVariableDialog& dialog, const std::string& id) {
    // An array type needs its element count and so becomes a CVariableArray; anything else is a
    // plain CVariable. Both keep the identifier passed in rather than getting a new one.
    if (IsArrayType(dialog.Type())) {
        return std::make_unique<CVariableArray>(dialog.Name(), dialog.Type(), dialog.Comment(), dialog.ArrayCount(), id);
    }
    return std::make_unique<CVariable>(dialog.Name(), dialog.Type(), dialog.Comment(), id);
}

}  // namespace

CVariableListDialog::CVariableListDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine) {
    setWindowTitle(QStringLiteral("変数"));

    prompt_ = dialogparts::PromptLabel(kChooseVariable, this);
    list_ = new CVariableListControl(this);
    prompt_->setBuddy(list_);
    new_ = dialogparts::SideButton(QStringLiteral("新規変数"), this);
    delete_ = dialogparts::SideButton(QStringLiteral("変数削除"), this);
    change_ = dialogparts::SideButton(QStringLiteral("内容変更"), this);
    ok_ = dialogparts::OkButton(*this);
    // Enabled by the selection handler once a row is selected; accept() checks the selection again
    // anyway.
    ok_->setEnabled(false);
    cancel_ = dialogparts::CancelButton(*this, QStringLiteral("取り消し"));

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!list_->selectedItems().isEmpty()) {
            ok_->setEnabled(true);
        }
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // In edit mode there is nothing to choose, so a double-click does nothing.
        if (!editMode_) {
            accept();
        }
    });
    connect(new_, &QPushButton::clicked, this, &CVariableListDialog::NewVariable);
    connect(delete_, &QPushButton::clicked, this, &CVariableListDialog::DeleteVariable);
    connect(change_, &QPushButton::clicked, this, &CVariableListDialog::ChangeVariable);

    auto* commands = new QVBoxLayout;
    commands->addWidget(new_);
    commands->addWidget(delete_);
    commands->addWidget(change_);
    commands->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addLayout(middle, 1);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel_));

    // No identifier is given, so no row starts selected and OK stays disabled until the learner
    // picks one.
    Refill();
    // Wide enough for the three columns as they start.
    list_->setMinimumWidth(list_->header()->length() + 2 * list_->frameWidth() +
                           list_->verticalScrollBar()->sizeHint().width());
    list_->setFocus(Qt::OtherFocusReason);
}

void CVariableListDialog::SetTitle(const std::string& title) {
    // An empty title falls back to the default; any other title is converted from CP932.
    setWindowTitle(title.empty() ? QStringLiteral("変数") : qttext::FromCp932(title));
}

void CVariableListDialog::SetAllowArray(bool allowArray) {
    allowArray_ = allowArray;
}

void CVariableListDialog::SetEditMode(bool editMode) {
    editMode_ = editMode;
    cancel_->setEnabled(!editMode);
    ok_->setText(editMode ? QStringLiteral("終わる") : QStringLiteral("決定"));
    // "終わる" only closes the dialog, so in edit mode it is always enabled; otherwise it needs a
    // selection.
    ok_->setEnabled(editMode || !list_->selectedItems().isEmpty());
    prompt_->setText(editMode ? QStringLiteral("変数を編集して下さい") : kChooseVariable);
    if (editMode) {
        setWindowTitle(QStringLiteral("変数の編集"));
    }
}

bool CVariableListDialog::SelectName(const std::string& name) {
    for (int index = 0; index < list_->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = list_->topLevelItem(index);
        // The first row whose CP932 name bytes are equal wins; when none matches, the current
        // selection is left as it was.
        if (RowBytes(*row, CVariableListControl::NameRole) == name) {
            list_->setCurrentItem(row);
            return true;
        }
    }
    return false;
}

void CVariableListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // offeredNew_ limits the offer to the first show, even if the dialog is hidden and shown
    // again.
    if (offeredNew_) {
        return;
    }
    offeredNew_ = true;
    if (routine_.locals.empty() && routine_.arguments.empty()) {
        // Once the dialog is up, so that a variable created at once can close it.
        QTimer::singleShot(0, this, &CVariableListDialog::OfferNewVariable);
    }
}

void CVariableListDialog::OfferNewVariable() {
    Tell(QStringLiteral("変数がありません。\n今から新しく変数を作ってください。"), DialogSeam::Icon::Information);
    NewVariable();
}

void CVariableListDialog::NewVariable() {
    CNewVariableDialog dialog(seam_, this);
    // The dialog keeps what was typed when it opens again after a refused name.
    while (seam_.Exec(dialog) == QDialog::Accepted) {
        // A name the routine already has is refused, and the loop reopens the same dialog.
        if (routine_.FindVariableByName(dialog.Name()) != nullptr) {
            Tell(QStringLiteral("名前が重複しています"), DialogSeam::Icon::Warning);
            continue;
        }
        // Arrays are added with their element count; the result is false when the routine could
        // not add the variable.
        const bool added = IsArrayType(dialog.Type())
                               ? routine_.AddArrayVariable(dialog.Name(), dialog.Type(), dialog.Comment(), dialog.ArrayCount())
                               : routine_.AddVariable(dialog.Name(), dialog.Type(), dialog.Comment());
        if (!added) {
            return;  // the routine has told why (its identifiers ran out)
        }
        routineChanged_ = true;
        // The table keeps the order of addition: the new variable is the last one.
        const CVariable& variable = **std::prev(routine_.locals.end());
        Refill(variable.id);
        // Outside edit mode, creating a variable also chooses it. QDialog::accept is called
        // directly because the reference is already made; this class's accept() would build it
        // again and, for an array, ask for the index a second time. If MakeReference fails, the
        // dialog stays open with the new row selected.
        if (!editMode_ && MakeReference(variable)) {
            QDialog::accept();
        }
        return;
    }
}

void CVariableListDialog::DeleteVariable() {
    const CVariable* local = SelectedLocal(QStringLiteral("削除"));
    if (local == nullptr) {
        return;
    }
    const QString question = QStringLiteral("本当に変数 %1 を削除しますか？既に使われている場合は\nあなたのプログラムに問題が発生します。")
                                 .arg(qttext::FromCp932(local->name));
    // Nothing changes unless the learner answers "はい".
    if (!seam_.AskYesNo(this, question, QStringLiteral("削除"), DialogSeam::Icon::Question)) {
        return;
    }
    // Copied so that the argument to Remove does not refer into the object being removed.
    const std::string id = local->id;
    routine_.locals.Remove(id);
    routineChanged_ = true;
    // No identifier is passed, so after a deletion no row is selected.
    Refill();
}

void CVariableListDialog::ChangeVariable() {
    const CVariable* local = SelectedLocal(QStringLiteral("変更"));
    if (local == nullptr) {
        return;
    }
    CNewVariableDialog dialog(seam_, this);
    // The dialog opens with the variable's current name, type, comment and count.
    dialog.Preset(*local);
    while (seam_.Exec(dialog) == QDialog::Accepted) {
        const CVariable* sameName = routine_.FindVariableByName(dialog.Name());
        // Keeping the variable's own name is allowed; only another variable with that name is
        // refused.
        if (sameName != nullptr && sameName != local) {
            Tell(QStringLiteral("名前が重複しています"), DialogSeam::Icon::Warning);
            continue;
        }
        // Under the same identifier and in the same place, so that every reference to
        // the variable stays valid and files list it where they did.
        const std::string id = local->id;
        routine_.locals.Replace(DescribedVariable(dialog, id));
        routineChanged_ = true;
        // The rebuilt list reselects the changed variable by its unchanged identifier.
        Refill(id);
        return;
    }
}

void CVariableListDialog::accept() {
    if (editMode_) {
        QDialog::accept();
        return;
    }
    // Without a selection a warning is shown and the dialog stays open.
    const QTreeWidgetItem* row = SelectedRow();
    if (row == nullptr) {
        Tell(kChooseVariable, DialogSeam::Icon::Warning);
        return;
    }
    const CVariable* variable = VariableOfRow(*row);
    if (!allowArray_ && variable->IsArray()) {
        // The warning text comes from the same check the picker applies after the dialog closes,
        // here called for the array type with arrays disallowed.
        Tell(QString::fromStdString(*expr::CheckPickedVariable(variable->type, false)), DialogSeam::Icon::Warning);
        return;
    }
    // If MakeReference fails, the dialog stays open for another choice.
    if (MakeReference(*variable)) {
        QDialog::accept();
    }
}

void CVariableListDialog::reject() {
    // In edit mode there is nothing to cancel: closing the window ends the editing.
    if (editMode_) {
        QDialog::accept();
        return;
    }
    QDialog::reject();
}

bool CVariableListDialog::MakeReference(const CVariable& variable) {
    // Copied first: the index dialog's picker can change or delete variables.
    const std::string id = variable.id;
    const std::string name = variable.name;
    // Set here for a single variable. For an array it is set again from the variable looked up
    // once the index is given.
    pickedType_ = variable.type;
    std::string arrayPart;
    if (variable.IsArray()) {
        COneLineTextDialog indexDialog(seam_, &routine_, this);
        indexDialog.SetPrompt(cp932::Literal("配列変数") + name + cp932::Literal("の添字(整数)を入れて下さい。"));
        indexDialog.SetCaption(cp932::Literal("配列変数") + name + cp932::Literal("の添字(整数)に使う変数"));
        indexDialog.SetAllowArray(false);
        // Counts as given only when the dialog was accepted and its text is not empty.
        const bool given = seam_.Exec(indexDialog) == QDialog::Accepted && !indexDialog.Text().empty();
        if (indexDialog.RoutineChanged()) {
            routineChanged_ = true;
            // The routine may have changed inside the index dialog, so the list is rebuilt with
            // the array reselected, even when no index follows.
            Refill(id);
        }
        if (!given) {
            const std::string_view missing = expr::kMissingIndexMessage;
            Tell(QString::fromUtf8(missing.data(), qsizetype(missing.size())), DialogSeam::Icon::Warning);
            return false;
        }
        // The array itself may have been deleted or made a single variable meanwhile: then
        // there is nothing to index, and the choice starts again.
        const CVariable* still = routine_.FindVariableById(id);
        if (still == nullptr || !still->IsArray()) {
            return false;
        }
        pickedType_ = still->type;
        // For identifier ab and index text 2 the item becomes "&%vab|!&2&!&%"; a single variable
        // ab gives "&%vab|&%".
        arrayPart = "!&" + indexDialog.Text() + "&!";
    }
    reference_ = "&%v" + id + "|" + arrayPart + "&%";
    return true;
}

void CVariableListDialog::Refill(const std::string& selectedId) {
    // Fill rebuilds every row, so the old selection is lost. An empty identifier, or one no longer
    // listed, leaves no row selected.
    list_->Fill(&routine_);
    for (int index = 0; index < list_->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = list_->topLevelItem(index);
        if (!selectedId.empty() && RowBytes(*row, CVariableListControl::IdRole) == selectedId) {
            list_->setCurrentItem(row);
            return;
        }
    }
}

QTreeWidgetItem* CVariableListDialog::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // With single selection, the first selected item is the only one.
    return selected.isEmpty() ? nullptr : selected.first();
}

CVariable* CVariableListDialog::LocalOfRow(const QTreeWidgetItem& row) const {
    CVariable* local = routine_.locals.Find(RowBytes(row, CVariableListControl::IdRole));
    // A row counts as a local only when both the identifier and the name agree; otherwise
    // VariableOfRow looks for an argument by identifier alone.
    return local != nullptr && local->name == RowBytes(row, CVariableListControl::NameRole) ? local : nullptr;
}

CVariable* CVariableListDialog::VariableOfRow(const QTreeWidgetItem& row) const {
    CVariable* local = LocalOfRow(row);
    return local != nullptr ? local : routine_.arguments.Find(RowBytes(row, CVariableListControl::IdRole));
}

CVariable* CVariableListDialog::SelectedLocal(const QString& action) {
    const QTreeWidgetItem* row = SelectedRow();
    if (row == nullptr) {
        Tell(kChooseVariable, DialogSeam::Icon::Warning);
        return nullptr;
    }
    CVariable* local = LocalOfRow(*row);
    if (local == nullptr) {
        // Names the argument by its row text and says which action it refused.
        Tell(QStringLiteral("引数 %1 は%2できません。").arg(row->text(0), action), DialogSeam::Icon::Warning);
    }
    return local;
}

void CVariableListDialog::Tell(const QString& text, DialogSeam::Icon icon) {
    // An empty caption lets the seam choose its default caption.
    seam_.ShowMessage(this, text, QString(), icon);
}
