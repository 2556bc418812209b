/*
 * Provides the GUI's answers to the seam's calls: Exec runs the dialog's own modal loop, and the
 * message boxes get explicitly added buttons, an icon mapped from the seam's enum and a fallback
 * caption. Default hands out a single function-local static instance.
 */
#include "ui/dialogs/DialogSeam.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToQt(DialogSeam::Icon icon) {
    switch (icon) {
    case DialogSeam::Icon::Information:
        return QMessageBox::Information;
    case DialogSeam::Icon::Warning:
        return QMessageBox::Warning;
    case DialogSeam::Icon::Stop:
        return QMessageBox::Critical;
    case DialogSeam::Icon::Question:
        break;
    }
    // Reached for Question and for any value outside the enum.
    return QMessageBox::Question;
}

QString CaptionOr(const QString& caption) {
    // An empty caption is replaced by the application's name.
    return caption.isEmpty() ? QStringLiteral("tamarisk") : caption;
}

}  // namespace

int DialogSeam::Exec(QDialog& dialog) {
    return dialog.exec();
}

void DialogSeam::ShowMessage(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(ToQt(icon), CaptionOr(caption), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool DialogSeam::AskYesNo(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(ToQt(icon), CaptionOr(caption), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Return picks "はい"; Escape picks "いいえ", so clickedButton is then no.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

DialogSeam& DialogSeam::Default() {
    static DialogSeam seam;
    return seam;
}
