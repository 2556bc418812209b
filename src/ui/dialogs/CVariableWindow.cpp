#include "ui/dialogs/CVariableWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/CVariableListControl.h"

CVariableWindow::CVariableWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("変数小窓"));
    setModal(false);

    list_ = new CVariableListControl(this);
    auto* hide = new QPushButton(QStringLiteral("小窓を隠す"), this);
    hide->setObjectName(QStringLiteral("hide"));
    hide->setDefault(true);
    connect(hide, &QPushButton::clicked, this, &CVariableWindow::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("現在使用中の変数です"), this));
    layout->addWidget(list_, 1);
    layout->addWidget(hide, 0, Qt::AlignRight);
    resize(360, 220);
}

void CVariableWindow::ShowFor(const CRoutine* routine) {
    visible_ = true;
    list_->Fill(routine);
    show();
    raise();
}

void CVariableWindow::Refresh(const CRoutine* routine) {
    list_->Fill(routine);
}

void CVariableWindow::done(int result) {
    visible_ = false;
    QDialog::done(result);
}
