#pragma once

#include <QDialog>

// The About box: the program's icon, its version banner and a close button.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    static QString VersionBanner();
    explicit AboutDialog(QWidget* parent = nullptr);
};
