#pragma once
// Points the user's configuration and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) at a
// folder of the test's own for the rest of the process, so that settings, recent files
// and recovery files never reach the real home. Make it before the first QSettings: Qt
// looks up the configuration folder once.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestUserFolders {
public:
    TestUserFolders() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigFolder()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(DataFolder()));
    }

    QString ConfigFolder() const { return root_.filePath(QStringLiteral("config")); }
    QString DataFolder() const { return root_.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir root_;
};
