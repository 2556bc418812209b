#include "app/QtHost.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtHost::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(ToQt(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, owner_);
    box.exec();
}
