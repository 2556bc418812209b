#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class CTamar2Doc;
class QLockFile;

// Unsaved work kept in the user's application data folder, never beside the learner's
// file: the program file's bytes, and beside them a small header naming the program's
// own path and title and the time of writing. Every run writes a pair of its own, so two
// windows never overwrite each other's work. Each run holds a lock file beside its pair
// while it lives, so the pairs found on start are only those of runs that ended without
// saving, never those of a window still open.
class RecoveryStore {
public:
    struct Entry {
        QString programFile;  // the kept program's bytes
        QString headerFile;
        QString originalPath;  // empty for a program never saved
        QString title;
        QDateTime written;
    };

    explicit RecoveryStore(QString folder);
    ~RecoveryStore();

    const QString& Folder() const { return folder_; }
    // Writes the program atomically (the bytes first, then the header that makes them a
    // pair); the reason, in Japanese, when it cannot.
    std::optional<QString> Write(CTamar2Doc& document);
    // Removes this run's pair (saved, or given up).
    void Remove() const;

    // The headers runs that ended left behind, newest first; a header that cannot be read
    // comes back with an invalid time.
    QList<Entry> Leftovers() const;
    // Reads the kept program into the document (its path, title and texts); the reason
    // when it cannot.
    static std::optional<QString> Load(const Entry& entry, CTamar2Doc& document);
    static void Discard(const Entry& entry);
    // Renames the pair so that it is offered no more but kept for a person to look at
    // (reason goes into the new names: "unreadable", "declined"); the program file's new
    // name.
    static QString PutAside(const Entry& entry, const QString& reason);

private:
    QString folder_;
    QString stem_;  // this run's file names without their suffix
    std::unique_ptr<QLockFile> lock_;  // held while this run lives
};
