#include "model/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/SystemErrorText.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;

// A name no other writer picks: hidden, so that a file browser shows no half-written file.
std::string TemporaryName() {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string name = ".tamarisk-";
    for (int i = 0; i < 8; ++i) {
        name += kLetters[generator() % kLetters.size()];
    }
    return name + ".tmp";
}

// Makes the rename itself durable; a folder that cannot be synced still holds the file.
void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// A stream buffer that passes its bytes on to a file descriptor, which it owns. The first
// failed write is remembered: from then on every write fails, so the stream turns bad.
class AtomicFile::DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd), bytes_(kBufferBytes) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
    ~DescriptorBuffer() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    int Descriptor() const { return fd_; }
    // The errno of the first failed write; 0 when none failed.
    int Error() const { return error_; }
    // False, with errno set, when closing reports a failure of the delayed writes.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    static constexpr std::size_t kBufferBytes = 1 << 16;

    bool Drain() {
        const char* next = pbase();
        while (error_ == 0 && next < pptr()) {
            const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
            if (written >= 0) {
                next += written;
            } else if (errno != EINTR) {
                error_ = errno;
            }
        }
        setp(bytes_.data(), bytes_.data() + bytes_.size());
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    std::vector<char> bytes_;
};

AtomicFile::AtomicFile(const fs::path& target) : target_(FinalTarget(target)), stream_(nullptr) {
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) != 0) {
        OpenTemporary();
    } else if (S_ISDIR(existing.st_mode)) {
        openError_ = EISDIR;
    } else if (::access(target_.c_str(), W_OK) != 0) {
        openError_ = errno;  // a file made read-only is not replaced behind its owner's back
    } else if (!S_ISREG(existing.st_mode)) {
        OpenDirectly();
    } else {
        OpenTemporary();
        if (buffer_ && ::fchmod(buffer_->Descriptor(), existing.st_mode & 07777) != 0) {
            Fail(errno);
        }
    }
    stream_.rdbuf(buffer_.get());  // none: the stream stays bad
}

AtomicFile::~AtomicFile() {
    buffer_.reset();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

fs::path AtomicFile::FinalTarget(const fs::path& target) {
    std::error_code error;
    if (!fs::is_symlink(target, error)) {
        return target;
    }
    const fs::path resolved = fs::canonical(target, error);
    return error ? target : resolved;
}

void AtomicFile::OpenTemporary() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path name = target_.parent_path() / TemporaryName();
        // The mode before the umask, as any new file: the system applies the umask or the
        // folder's default ACL.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary_ = name;
            buffer_ = std::make_unique<DescriptorBuffer>(fd);
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    openError_ = errno;
}

void AtomicFile::OpenDirectly() {
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        openError_ = errno;
        return;
    }
    buffer_ = std::make_unique<DescriptorBuffer>(fd);
}

bool AtomicFile::IsOpen() const {
    return buffer_ != nullptr;
}

std::string AtomicFile::Fail(int error) {
    stream_.rdbuf(nullptr);
    buffer_.reset();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    openError_ = error;
    return SystemErrorText(error, FileAccess::Write);
}

std::optional<std::string> AtomicFile::Commit() {
    if (!buffer_) {
        return SystemErrorText(openError_ != 0 ? openError_ : EBADF, FileAccess::Write);
    }
    stream_.flush();
    if (!stream_) {
        return Fail(buffer_->Error() != 0 ? buffer_->Error() : EIO);
    }
    if (temporary_.empty()) {
        if (!buffer_->Close()) {
            return Fail(errno);
        }
        stream_.rdbuf(nullptr);
        buffer_.reset();
        return std::nullopt;
    }
    if (::fsync(buffer_->Descriptor()) != 0 || !buffer_->Close()) {
        return Fail(errno);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Fail(errno);
    }
    temporary_.clear();
    stream_.rdbuf(nullptr);
    buffer_.reset();
    SyncDirectory(target_.parent_path());
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Write(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.Commit();
}
