/*
 * Offers six source languages in a single-selection list, each row holding its language code as
 * Qt::UserRole data. OK is enabled once a row is current, and a double-click accepts. accept
 * stores the current row's code in language_.
 */
#include "ui/dialogs/CLanguageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/DialogParts.h"

CLanguageDialog::CLanguageDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("言語選択"));
    auto* prompt = new QLabel(QStringLiteral("何語でソースファイルを作りますか？"), this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The codes do not follow the row order. Example: "C" is the third row and hands back 1.
    const std::pair<const char*, int> entries[] = {
        {"Pascal", 0}, {"Java (JDK1.1)", 2}, {"C", 1}, {"Fortran", 4}, {"Basic", 5}, {"Cobol", 6},
    };
    for (auto [label, code] : entries) {
        auto* item = new QListWidgetItem(QString::fromUtf8(label), list_);
        item->setData(Qt::UserRole, code);
    }
    ok_ = dialogparts::OkButton(*this, QStringLiteral("OK"));
    ok_->setEnabled(false);
    auto* cancel = dialogparts::CancelButton(*this);
    // OK depends on the current item, which is what accept reads.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ok_->setEnabled(list_->currentItem() != nullptr); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_);
    layout->addLayout(dialogparts::ConfirmRow(ok_, cancel));
}

void CLanguageDialog::accept() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return;  // nothing chosen yet
    }
    // language_ keeps its initial 0 unless a row is accepted.
    language_ = item->data(Qt::UserRole).toInt();
    QDialog::accept();
}
