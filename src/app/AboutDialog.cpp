/*
 * Builds the About box, which shows the application's window icon beside the version banner, with
 * a close button below them. The dialog's result is only ever Accepted through that button.
 */
#include "app/AboutDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString AboutDialog::VersionBanner() {
    return QStringLiteral("t a m a r i s k 1.21");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("about"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* banner = new QLabel(VersionBanner(), this);
    banner->setObjectName(QStringLiteral("banner"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // As the default button, Enter closes the dialog as well.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // The stretch factor of 1 gives the banner all the row's spare width, keeping the icon at its
    // pixmap's size.
    row->addWidget(banner, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(close, 0, Qt::AlignRight);
}
