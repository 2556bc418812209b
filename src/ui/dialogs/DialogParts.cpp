#include "ui/dialogs/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/CExpressionEdit.h"
#include "ui/dialogs/DialogSeam.h"

namespace dialogparts {

QLabel* PromptLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { background: rgb(238, 238, 224); color: black; padding: 4px; }"));
    return label;
}

namespace {

// A button that Enter presses while it has the focus, without ever becoming the dialog's
// default button: Enter in an edit field or a list always means the dialog's OK.
class FocusPressedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

QPushButton* SideButton(const QString& text, QWidget* parent) {
    auto* button = new FocusPressedButton(text, parent);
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

CExpressionEdit* ExpressionEdit(DialogSeam& seam, QWidget* dialog) {
    auto* edit = new CExpressionEdit(dialog);
    QObject::connect(edit, &CExpressionEdit::Refused, dialog, [&seam, dialog](const QString& message) {
        seam.ShowMessage(dialog, message, QString(), DialogSeam::Icon::Warning);
    });
    return edit;
}

QHBoxLayout* ConfirmRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace dialogparts
