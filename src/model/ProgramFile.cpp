#include "model/ProgramFile.h"

#include <cerrno>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "model/ArchiveReader.h"
#include "model/CTamar2Doc.h"
#include "model/ProgramReader.h"
#include "model/ProgramWriter.h"
#include "model/SystemErrorText.h"

namespace {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permissions a new file gets: those of the file it replaces, else the usual ones.
mode_t ModeFor(const std::filesystem::path& path) {
    struct stat existing{};
    if (::stat(path.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ProgramFile::Parse(std::string_view bytes, CTamar2Doc& document) {
    try {
        ProgramReader::Read(bytes, document);
    } catch (const FileFormatError& error) {
        document.DeleteContents();
        return error.Describe();
    }
    return std::nullopt;
}

std::optional<std::string> ProgramFile::ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return "ファイルを開けません: " + SystemErrorText(errno);
    }
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) {
        return "ファイルを読めません: " + SystemErrorText(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "ファイルではなくフォルダーです";
    }
    if (!S_ISREG(info.st_mode)) {
        return "普通のファイルではありません";  // a device or a pipe could be read forever
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return "ファイルを読めません: " + SystemErrorText(errno);
        }
        if (count == 0) {
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<std::string> ProgramFile::Load(const std::filesystem::path& path, CTamar2Doc& document) {
    std::string bytes;
    if (std::optional<std::string> error = ReadBytes(path, bytes)) {
        return error;
    }
    return Parse(bytes, document);
}

std::optional<std::string> ProgramFile::Save(const std::filesystem::path& path, CTamar2Doc& document) {
    std::string bytes;
    try {
        bytes = ProgramWriter::Write(document);
    } catch (const std::logic_error& error) {
        return std::string("保存できません: ") + error.what();
    }
    std::filesystem::path temporary = path;
    temporary += ".XXXXXX";
    std::string name = temporary.string();
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0) {
        return "保存できません: " + SystemErrorText(errno, FileAccess::Write);
    }
    auto fail = [&name](int error) -> std::optional<std::string> {
        ::unlink(name.c_str());
        return "保存できません: " + SystemErrorText(error, FileAccess::Write);
    };
    if (::fchmod(fd.get(), ModeFor(path)) != 0 || !WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        return fail(errno);
    }
    if (::close(fd.release()) != 0) {
        return fail(errno);
    }
    if (::rename(name.c_str(), path.c_str()) != 0) {
        return fail(errno);
    }
    return std::nullopt;
}
