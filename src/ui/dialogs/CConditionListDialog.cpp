/*
 * Holds the relations of one condition, at most COrderCondition::kMaxConditions of them, and
 * whether they combine by AND or OR. Each relation is edited through a CConditionInputDialog. Once
 * the dialog is first shown, a zero-delay timer runs Open a single time; with no preset conditions
 * it starts an input at once. While initialised_ is false, an accepted first relation accepts this
 * dialog directly, and a cancelled one rejects it. After that, add, delete and change edit
 * conditions_, and each change ends in Fill, which rebuilds the list and the buttons' states.
 * Emptying the list rejects the dialog.
 */
#include "ui/dialogs/CConditionListDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "expr/ExpressionRenderer.h"
#include "model/COrderCondition.h"
#include "model/CRoutine.h"
#include "model/Cp932.h"
#include "ui/dialogs/CConditionInputDialog.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

constexpr std::size_t kMaxConditions = COrderCondition::kMaxConditions;

}  // namespace

CConditionListDialog::CConditionListDialog(DialogSeam& seam, CRoutine& routine, QWidget* parent)
    : QDialog(parent), seam_(seam), routine_(routine), inputTitle_(cp932::Literal("条件式の入力")) {
    setWindowTitle(QStringLiteral("条件式の入力"));

    header_ = dialogparts::PromptLabel(QString(), this);
    header_->setWordWrap(true);

    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    // Tall enough for every allowed condition plus two spare lines.
    list_->setMinimumHeight(list_->fontMetrics().height() * (int(kMaxConditions) + 2));
    // A double-click edits the clicked row, which the click has already selected.
    connect(list_, &QListWidget::itemDoubleClicked, this, &CConditionListDialog::ChangeCondition);

    add_ = dialogparts::SideButton(QStringLiteral("追加"), this);
    connect(add_, &QPushButton::clicked, this, &CConditionListDialog::AddCondition);
    delete_ = dialogparts::SideButton(QStringLiteral("削除"), this);
    connect(delete_, &QPushButton::clicked, this, &CConditionListDialog::DeleteCondition);
    change_ = dialogparts::SideButton(QStringLiteral("変更"), this);
    connect(change_, &QPushButton::clicked, this, &CConditionListDialog::ChangeCondition);
    auto* sideButtons = new QVBoxLayout;
    sideButtons->addWidget(add_);
    sideButtons->addWidget(delete_);
    sideButtons->addWidget(change_);
    sideButtons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addLayout(sideButtons);

    auto* combine = new QGroupBox(QStringLiteral("これらの組み合わせ方"), this);
    and_ = new QRadioButton(QStringLiteral("かつ (AND)"), combine);
    or_ = new QRadioButton(QStringLiteral("または (OR)"), combine);
    auto* combineGroup = new QButtonGroup(this);
    combineGroup->addButton(and_);
    combineGroup->addButton(or_);
    // AND is the default until SetConditions says otherwise.
    and_->setChecked(true);
    auto* combineLayout = new QHBoxLayout(combine);
    combineLayout->addWidget(and_);
    combineLayout->addWidget(or_);
    combineLayout->addStretch(1);

    auto* note = new QLabel(
        QStringLiteral("まだ条件を加えたい場合は最高四つまで加えることができます。\nまた、後から追加変更もできます。"), this);

    ok_ = dialogparts::OkButton(*this);
    auto* cancel = dialogparts::CancelButton(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addLayout(listRow);
    layout->addWidget(combine);
    layout->addWidget(note);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    setTabOrder(list_, add_);
    setTabOrder(add_, delete_);
    setTabOrder(delete_, change_);
    setTabOrder(change_, and_);
    setTabOrder(and_, or_);
    setTabOrder(or_, ok_);
    setTabOrder(ok_, cancel);
    list_->setFocus(Qt::OtherFocusReason);
    // Builds the empty list with nothing selected, which leaves "削除" and "変更" disabled.
    Fill(-1);
}

void CConditionListDialog::SetCaption(const std::string& caption) {
    header_->setText(qttext::FromCp932(caption));
    inputTitle_ = caption;
}

void CConditionListDialog::SetConditions(std::vector<std::string> conditions, bool andMode) {
    // Must be called before the dialog is shown, so that Open finds a non-empty list and skips the
    // automatic first input.
    conditions_ = std::move(conditions);
    (andMode ? and_ : or_)->setChecked(true);
    Fill(0);
}

bool CConditionListDialog::AndMode() const {
    return and_->isChecked();
}

void CConditionListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog shown again does not start the input again; the guard inside Open also covers two
    // shows before the timer fires.
    if (!openStarted_) {
        // Once the dialog is up, so that the first input can already close it.
        QTimer::singleShot(0, this, &CConditionListDialog::Open);
    }
}

void CConditionListDialog::Open() {
    if (openStarted_) {
        return;
    }
    openStarted_ = true;
    if (header_->text().isEmpty()) {
        header_->setText(QStringLiteral("おーい"));
    }
    if (conditions_.empty()) {
        AddCondition();
    }
    // Set only after the first AddCondition returns, so only that first relation can accept the
    // dialog directly.
    initialised_ = true;
    Fill(0);
}

void CConditionListDialog::AddCondition() {
    // The "追加" button is disabled at the maximum already; this also stops a direct call from
    // adding past it.
    if (conditions_.size() >= kMaxConditions) {
        return;
    }
    std::optional<std::string> relation = RunInput(std::string());
    if (!relation) {
        if (conditions_.empty()) {
            // Cancelling while the list is still empty rejects the whole dialog, because it has no
            // condition to return.
            reject();
        }
        return;
    }
    conditions_.push_back(std::move(*relation));
    if (!initialised_) {
        // The first relation, entered from Open, completes the dialog at once with AND mode and
        // that single condition.
        accept();
        return;
    }
    Fill(int(conditions_.size()) - 1);
}

void CConditionListDialog::DeleteCondition() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // The row comes from a list built from conditions_ in the same order, so it indexes the same
    // entry.
    conditions_.erase(conditions_.begin() + row);
    if (conditions_.empty()) {
        // A condition without relations is nothing a branch or loop can hold.
        reject();
        return;
    }
    // The selection moves to the row that took the deleted one's place, or to the new last row:
    // deleting row 2 of 3 leaves 2 rows, and min(2, 1) = 1.
    Fill(std::min(row, int(conditions_.size()) - 1));
}

void CConditionListDialog::ChangeCondition() {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // A cancelled input keeps the old relation, but the list is still refilled so that renamed
    // variables show correctly.
    if (std::optional<std::string> relation = RunInput(conditions_[row])) {
        conditions_[row] = std::move(*relation);
    }
    Fill(row);
}

void CConditionListDialog::accept() {
    if (conditions_.empty()) {
        seam_.ShowMessage(this, QStringLiteral("条件が何もありません。"), QStringLiteral("無い！"), DialogSeam::Icon::Warning);
        return;
    }
    QDialog::accept();
}

std::optional<std::string> CConditionListDialog::RunInput(const std::string& preset) {
    CConditionInputDialog input(seam_, routine_, this);
    input.SetTitle(inputTitle_);
    if (!preset.empty()) {
        input.SetCondition(preset);
    }
    const int result = seam_.Exec(input);
    if (input.RoutineChanged()) {
        routineChanged_ = true;
        // The selection is read before Fill clears the list, so it survives the refill.
        Fill(SelectedRow());  // renamed variables show their new names
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    return input.Condition();
}

void CConditionListDialog::Fill(int selectedRow) {
    list_->clear();
    const ExpressionRenderer renderer(routine_);
    for (const std::string& relation : conditions_) {
        list_->addItem(qttext::FromCp932(renderer.RenderRelation(relation)));
    }
    // -1, or a row beyond the list, leaves nothing selected.
    if (selectedRow >= 0 && selectedRow < list_->count()) {
        list_->setCurrentRow(selectedRow);
    }
    delete_->setEnabled(!conditions_.empty());
    change_->setEnabled(!conditions_.empty());
    // "追加" disables itself at the limit, which matches the guard in AddCondition.
    add_->setEnabled(conditions_.size() < kMaxConditions);
}

int CConditionListDialog::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // The list allows a single selection, so the first selected item is the only one.
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}
