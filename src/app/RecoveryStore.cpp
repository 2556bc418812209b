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
#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "model/CTamar2Doc.h"
#include "model/ProgramFile.h"
#include "model/ProgramWriter.h"
#include "model/SystemErrorText.h"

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

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Why a file could not be written, in Japanese (Qt's own reasons may be English): the
// system's reason when the failing step left one, otherwise the kind of failure Qt saw.
QString WriteFailure(QFileDevice::FileError error, int systemError) {
    if (systemError != 0) {
        return FromUtf8(SystemErrorText(systemError, FileAccess::Write));
    }
    switch (error) {
    case QFileDevice::PermissionsError:
        return FromUtf8(SystemErrorText(EACCES, FileAccess::Write));
    case QFileDevice::ResourceError:
        return QStringLiteral("ディスクの空きかメモリーが足りません");
    case QFileDevice::OpenError:
        return QStringLiteral("ファイルを作れません");
    case QFileDevice::RenameError:
        return QStringLiteral("書いたファイルを元の名前に置き換えられません");
    default:
        return QStringLiteral("書き込めません");
    }
}

std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, a write the system cuts short (a full disk) shows in the count written;
    // buffered, the rest would fail unnoticed while the file is committed, cut short.
    // errno is cleared before each step, so that a reason left by an earlier call that
    // did not fail is never taken for this step's.
    const std::function<bool()> steps[] = {
        [&file] { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); },
        [&file, &bytes] { return file.write(bytes) == bytes.size(); },
        [&file] { return file.commit(); },
    };
    for (const auto& step : steps) {
        errno = 0;
        if (!step()) {
            return WriteFailure(file.error(), errno);
        }
    }
    return std::nullopt;
}

// Makes the folder and the folders above it; the reason, in Japanese, when it cannot.
std::optional<QString> MakeFolder(const QString& folder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error) {
        return std::nullopt;
    }
    return QStringLiteral("%1 を作れません: %2")
        .arg(QDir::toNativeSeparators(folder), FromUtf8(SystemErrorText(error.value(), FileAccess::Write)));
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
    if (std::optional<QString> error = MakeFolder(folder_)) {
        return error;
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
