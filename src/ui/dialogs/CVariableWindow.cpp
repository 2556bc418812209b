/*
 * Shows the variables of the routine being edited in a modeless window, with an extra value column
 * for stepping through a program. The values and changed names are kept in members. Refresh,
 * SetValues and ClearValues all end in ApplyValues, which writes those values onto whatever rows
 * the list currently has. Every way of closing the window passes through done, which clears
 * visible_.
 */
#include "ui/dialogs/CVariableWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/CVariable.h"

#include "ui/dialogs/CVariableListControl.h"
#include "ui/dialogs/QtText.h"

namespace {

// How much of an array an array's own row shows before "…".
constexpr int kSummaryLength = 40;

// Checks the length before adding each element, so the text can pass kSummaryLength by one
// element. For elements "1" to "30", the text reaches 42 characters after "13", so the summary
// reads "{1, 2, …, 13…}". An empty vector gives "{}".
QString Summary(const std::vector<std::string>& elements) {
    QString summary = QStringLiteral("{");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (summary.size() > kSummaryLength) {
            return summary + QStringLiteral("…}");
        }
        summary += (i > 0 ? QStringLiteral(", ") : QString()) + qttext::FromCp932(elements[i]);
    }
    return summary + QStringLiteral("}");
}

void SetBold(QTreeWidgetItem& row, bool bold) {
    // Column 0's font is applied to every column, so the whole row changes weight together.
    QFont font = row.font(0);
    font.setBold(bold);
    for (int column = 0; column < row.columnCount(); ++column) {
        row.setFont(column, font);
    }
}

}  // namespace

CVariableWindow::CVariableWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("変数小窓"));
    setModal(false);

    list_ = new CVariableListControl(this);
    // The control's three columns are widened to four, and all four headers are set again.
    list_->setColumnCount(kValueColumn + 1);
    list_->setHeaderLabels({QStringLiteral("変数名"), QStringLiteral("型"), QStringLiteral("コメント"), QStringLiteral("値")});
    // Only the visual order changes; the value column stays logical column 3 for setText.
    list_->header()->moveSection(kValueColumn, 2);  // the value beside the name, before the comment
    list_->setColumnWidth(kValueColumn, 120);
    // Lets array rows open into their element rows.
    list_->setRootIsDecorated(true);
    list_->setItemsExpandable(true);
    auto* hide = new QPushButton(QStringLiteral("小窓を隠す"), this);
    hide->setObjectName(QStringLiteral("hide"));
    hide->setDefault(true);
    connect(hide, &QPushButton::clicked, this, &CVariableWindow::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("現在使用中の変数です"), this));
    layout->addWidget(list_, 1);
    layout->addWidget(hide, 0, Qt::AlignRight);
    resize(420, 240);
}

void CVariableWindow::ShowFor(const CRoutine* routine) {
    visible_ = true;
    Refresh(routine);
    // raise brings the window to the front when it is already shown behind others.
    show();
    raise();
}

void CVariableWindow::Refresh(const CRoutine* routine) {
    list_->Fill(routine);
    // The stored values are applied again, so a refill does not blank the value column.
    ApplyValues();
}

void CVariableWindow::SetValues(std::vector<interp::VariableValue> values, std::unordered_set<std::string> changed) {
    values_ = std::move(values);
    changed_ = std::move(changed);
    ApplyValues();
}

void CVariableWindow::ClearValues() {
    values_.clear();
    changed_.clear();
    ApplyValues();
}

void CVariableWindow::ApplyValues() {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem& row = *list_->topLevelItem(i);
        const QByteArray name = row.data(0, CVariableListControl::NameRole).toByteArray();
        const std::string key(name.constData(), static_cast<std::size_t>(name.size()));
        // Rows and values are matched by the CP932 name bytes with a linear search for each row.
        auto value = std::find_if(values_.begin(), values_.end(),
                                  [&key](const interp::VariableValue& v) { return v.name == key; });
        if (value == values_.end()) {
            // A variable with no value gets an empty value cell, no element rows and normal
            // weight.
            row.setText(kValueColumn, QString());
            qDeleteAll(row.takeChildren());
            SetBold(row, false);
            continue;
        }
        const bool isArray = IsArrayType(value->type);
        const std::vector<std::string>& elements = value->values;
        row.setText(kValueColumn, isArray ? Summary(elements)
                                          : elements.empty() ? QString() : qttext::FromCp932(elements.front()));
        SetBold(row, changed_.contains(key));
        if (!isArray) {
            continue;
        }
        // The element rows are kept, so a row opened by the learner stays open.
        while (row.childCount() > static_cast<int>(elements.size())) {
            delete row.takeChild(row.childCount() - 1);
        }
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const int index = static_cast<int>(e);
            QTreeWidgetItem* element = index < row.childCount() ? row.child(index) : new QTreeWidgetItem(&row);
            // Builds a key such as "a[2]", which is both the element row's text and the key looked
            // up in changed_.
            const std::string elementName = key + "[" + std::to_string(e) + "]";
            element->setText(0, qttext::FromCp932(elementName));
            element->setText(kValueColumn, qttext::FromCp932(elements[e]));
            SetBold(*element, changed_.contains(elementName));
        }
    }
}

void CVariableWindow::done(int result) {
    // Cleared on every path that closes the window, so IsVisibleFlag follows what the learner did.
    visible_ = false;
    QDialog::done(result);
}
