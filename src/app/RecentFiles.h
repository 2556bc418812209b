#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The recent-file list kept in the settings file: four entries, newest first, in the
// section "Recent File List" as File1 to File4. The menus do not show it.
class RecentFiles {
public:
    static constexpr int kSize = 4;

    explicit RecentFiles(QSettings& settings) : settings_(settings) {}

    QStringList Entries() const;
    void Add(const QString& path);

private:
    QSettings& settings_;
};
