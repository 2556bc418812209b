#include "app/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <atomic>
#include <stdexcept>

#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"

namespace {

const QString kProgramSuffix = QStringLiteral(".pg1");
const QString kHeaderSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

// Stores of one process made in the same millisecond still get names of their own.
std::atomic<int> storesMade{0};

// Whether the run that wrote a pair still lives: it holds the pair's lock. A lock left by
// a run that ended (killed, crashed) is stale and taken over at once.
bool HeldByARunningWindow(const QString& lockPath) {
    QLockFile lock(lockPath);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

QString LockPathOf(const QString& headerFile) {
    const QFileInfo info(headerFile);
    return info.dir().filePath(info.completeBaseName() + kLockSuffix);
}

std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder)
    : folder_(std::move(folder)),
      stem_(QStringLiteral("unsaved-%1-%2-%3")
                .arg(QCoreApplication::applicationPid())
                .arg(QDateTime::currentMSecsSinceEpoch())
                .arg(++storesMade)) {
    if (QDir().mkpath(folder_)) {
        lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(stem_ + kLockSuffix));
        lock_->tryLock(0);
    }
}

RecoveryStore::~RecoveryStore() = default;

std::optional<QString> RecoveryStore::Write(CTamar2Doc& document) {
    if (!QDir().mkpath(folder_)) {
        return QStringLiteral("%1 を作れません").arg(QDir::toNativeSeparators(folder_));
    }
    std::string bytes;
    try {
        bytes = ProgramWriter::Write(document);
    } catch (const std::logic_error& error) {
        return QString::fromUtf8(error.what());
    }
    const QDir dir(folder_);
    if (auto error = WriteAtomically(dir.filePath(stem_ + kProgramSuffix), QByteArray::fromStdString(bytes))) {
        return error;
    }
    QJsonObject header;
    header[QStringLiteral("path")] = QString::fromStdString(document.GetPathName().string());
    header[QStringLiteral("title")] = FromUtf8(document.GetTitle());
    header[QStringLiteral("written")] = QDateTime::currentDateTime().toString(Qt::ISODate);
    return WriteAtomically(dir.filePath(stem_ + kHeaderSuffix), QJsonDocument(header).toJson());
}

void RecoveryStore::Remove() const {
    const QDir dir(folder_);
    QFile::remove(dir.filePath(stem_ + kHeaderSuffix));
    QFile::remove(dir.filePath(stem_ + kProgramSuffix));
}

QList<RecoveryStore::Entry> RecoveryStore::Leftovers() const {
    QList<Entry> entries;
    const QDir dir(folder_);
    for (const QFileInfo& info : dir.entryInfoList({QLatin1Char('*') + kHeaderSuffix}, QDir::Files)) {
        if (info.completeBaseName() == stem_ || HeldByARunningWindow(LockPathOf(info.filePath()))) {
            continue;
        }
        Entry entry;
        entry.headerFile = info.filePath();
        entry.programFile = dir.filePath(info.completeBaseName() + kProgramSuffix);
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject header = QJsonDocument::fromJson(file.readAll()).object();
            entry.originalPath = header.value(QStringLiteral("path")).toString();
            entry.title = header.value(QStringLiteral("title")).toString();
            entry.written = QDateTime::fromString(header.value(QStringLiteral("written")).toString(), Qt::ISODate);
        }
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.written > b.written; });
    return entries;
}

std::optional<QString> RecoveryStore::Load(const Entry& entry, CTamar2Doc& document) {
    if (!entry.written.isValid()) {
        return QStringLiteral("%1 を読めません").arg(QDir::toNativeSeparators(entry.headerFile));
    }
    CTamar2Doc read;
    if (std::optional<std::string> error = ProgramFile::Load(entry.programFile.toStdString(), read)) {
        return FromUtf8(*error);
    }
    document.TakeProgramFrom(read);
    if (entry.originalPath.isEmpty()) {
        document.SetPathName({});
        document.SetTitle(entry.title.toStdString());
    } else {
        document.SetPathName(entry.originalPath.toStdString());
    }
    return std::nullopt;
}

void RecoveryStore::Discard(const Entry& entry) {
    QFile::remove(entry.headerFile);
    QFile::remove(entry.programFile);
}

QString RecoveryStore::PutAside(const Entry& entry, const QString& reason) {
    const QString suffix = QStringLiteral(".%1-%2").arg(reason).arg(QDateTime::currentMSecsSinceEpoch());
    QFile::rename(entry.headerFile, entry.headerFile + suffix);
    QFile::rename(entry.programFile, entry.programFile + suffix);
    return entry.programFile + suffix;
}
