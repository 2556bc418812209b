#include "ui/dialogs/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace dialogparts {

QLabel* PromptLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { background: rgb(238, 238, 224); color: black; padding: 4px; }"));
    return label;
}

QPushButton* SideButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

QPushButton* OkButton(QDialog& dialog, const QString& text) {
    auto* button = new QPushButton(text, &dialog);
    button->setDefault(true);
    // accept() is virtual: a dialog's own checks run through this connection too.
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    return button;
}

QPushButton* CancelButton(QDialog& dialog, const QString& text) {
    QPushButton* button = SideButton(text, &dialog);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
    return button;
}

QHBoxLayout* ConfirmRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace dialogparts
