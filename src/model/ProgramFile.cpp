/*
 * Turns program files into documents and back. ReadBytes takes the whole file through POSIX calls,
 * Parse hands the bytes to ProgramReader, and Save serializes with ProgramWriter and writes
 * through AtomicFile. Each failure comes back as a message, and Load stops before parsing when the
 * read fails.
 */
#include "model/ProgramFile.h"

#include <cerrno>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/ArchiveReader.h"
#include "model/AtomicFile.h"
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

private:
    int fd_;
};

}  // namespace

std::optional<std::string> ProgramFile::Parse(std::string_view bytes, CTamar2Doc& document) {
    try {
        ProgramReader::Read(bytes, document);
    } catch (const FileFormatError& error) {
        // Clears whatever the reader built before it refused the file, so the document is never
        // left half-read.
        document.DeleteContents();
        return error.Describe();
    }
    return std::nullopt;
}

std::optional<std::string> ProgramFile::ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    // Without waiting: opening a named pipe would wait for a writer before it is refused below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    // The size is only a reservation: the loop reads until read returns 0, so the result holds
    // what is actually there even if the file changed in between.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            // A read interrupted by a signal is retried, not reported.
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
    // A read failure is returned as it is, and the document is not touched.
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
    if (std::optional<std::string> error = AtomicFile::Write(path, bytes)) {
        return "保存できません: " + *error;
    }
    return std::nullopt;
}
