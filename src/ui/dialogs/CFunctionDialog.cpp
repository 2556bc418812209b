/*
 * Lists every row of the function catalogue and hands back the text that inserting the chosen row
 * would put into an expression. FillCatalogue makes one tree row per catalogue entry, with name,
 * arguments and comment converted from CP932 and an icon for the result type, and stores each
 * row's catalogue index on it. The constructor then sizes the columns and the list so that every
 * row fits. OK is enabled only while a row is selected, and a double-click accepts. accept reads
 * the stored index back, builds result_ through FunctionCatalogue::InsertedText, and leaves
 * result_ untouched when no row is selected.
 */
#include "ui/dialogs/CFunctionDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "expr/FunctionCatalogue.h"
#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/dialogs/QtText.h"

namespace {

// accept maps a row back to the catalogue through this index rather than through the row's text,
// so Rows() must return the same entries, in the same order, at fill time and at accept time.
constexpr int kRowRole = Qt::UserRole;  // the row's index in the catalogue

// Rows are appended in catalogue order, and each item is created with the tree as its parent, so
// the tree owns it.
void FillCatalogue(QTreeWidget& list) {
    const std::vector<CatalogueFunction>& rows = FunctionCatalogue::Rows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const CatalogueFunction& function = rows[index];
        auto* row = new QTreeWidgetItem(&list, {qttext::FromCp932(function.name), qttext::FromCp932(function.arguments),
                                                qttext::FromCp932(function.comment)});
        row->setIcon(0, CVariableListControl::TypeIcon(function.resultType));
        row->setData(0, kRowRole, static_cast<int>(index));
    }
}

}  // namespace

CFunctionDialog::CFunctionDialog(DialogSeam& seam, QWidget* parent) : QDialog(parent), seam_(seam) {
    setWindowTitle(QStringLiteral("関数の挿入"));

    auto* prompt = dialogparts::PromptLabel(QStringLiteral("以下の中から使いたい関数を選んで下さい。"), this);

    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("関数名"), QStringLiteral("引数"), QStringLiteral("コメント")});
    FillCatalogue(*list_);
    // Each column as wide as its widest text, with a gap before the next one.
    const int gap = list_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2;
    for (int column = 0; column < list_->columnCount(); ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, list_->columnWidth(column) + gap);
    }
    // Every row and every comment is shown whole, without scrolling.
    list_->setMinimumWidth(list_->header()->length() + 2 * list_->frameWidth() +
                           list_->verticalScrollBar()->sizeHint().width());
    const int rows = list_->topLevelItemCount();
    // Every row is taken to be as tall as the first one, and 2 px are added as slack. With an
    // empty catalogue, rows is 0 and only the header and frame count.
    list_->setMinimumHeight(list_->header()->sizeHint().height() + 2 * list_->frameWidth() +
                            rows * list_->sizeHintForRow(0) + 2);
    prompt->setBuddy(list_);

    ok_ = dialogparts::OkButton(*this);
    // Nothing is selected at first, so OK starts disabled; the selection handler below keeps it in
    // step with the selection.
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);

    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CFunctionDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_, 1);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));

    list_->setFocus(Qt::OtherFocusReason);
}

bool CFunctionDialog::SelectName(const std::string& name) {
    // The name is compared exactly against column 0 only. If two rows share a name, the first is
    // used. In single selection mode, setCurrentItem also selects the row, which enables OK
    // through the selection handler.
    const QList<QTreeWidgetItem*> found = list_->findItems(qttext::FromCp932(name), Qt::MatchExactly, 0);
    if (found.isEmpty()) {
        return false;
    }
    list_->setCurrentItem(found.front());
    return true;
}

void CFunctionDialog::accept() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // accept can be reached without a selection. The dialog then shows a hint and stays open.
    if (selected.isEmpty()) {
        seam_.ShowMessage(this, QStringLiteral("何か選んでから [OK]"), QString(), DialogSeam::Icon::Information);
        return;
    }
    const int index = selected.front()->data(0, kRowRole).toInt();
    result_ = FunctionCatalogue::InsertedText(FunctionCatalogue::Rows()[static_cast<std::size_t>(index)]);
    QDialog::accept();
}
