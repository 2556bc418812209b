/*
 * Keeps the recent-file list as numbered keys File1 to File{kSize} in one settings group, newest
 * first.
 */
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kSection = QStringLiteral("Recent File List");
}

QStringList RecentFiles::Entries() const {
    QStringList entries;
    settings_.beginGroup(kSection);
    for (int i = 1; i <= kSize; ++i) {
        const QString entry = settings_.value(QStringLiteral("File%1").arg(i)).toString();
        // Missing or empty keys are skipped, so gaps close up in the returned list.
        if (!entry.isEmpty()) {
            entries << entry;
        }
    }
    settings_.endGroup();
    return entries;
}

void RecentFiles::Add(const QString& path) {
    // Absolute, cleaned paths make the same file given two ways one entry; an existing entry moves
    // to the front.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList entries = Entries();
    entries.removeAll(absolute);
    entries.prepend(absolute);
    settings_.beginGroup(kSection);
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= entries.size()) {
            settings_.setValue(key, entries[i - 1]);
        } else {
            // Keys beyond the list are removed, so the oldest drops out once the list passes kSize
            // entries.
            settings_.remove(key);
        }
    }
    settings_.endGroup();
    settings_.sync();
}
