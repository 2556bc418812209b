#pragma once
// Writing a file so that it is either replaced whole or left as it was. The text goes into
// a new temporary file beside the target (in the same folder, so that the rename cannot
// cross file systems), as a stream of any length; Commit flushes it to the disk and renames
// it over the target. A failure at any step, or an AtomicFile that is dropped without a
// commit, removes the temporary and leaves the target untouched.
//
// The written file gets the permissions an ordinary new file gets (0666 less the umask, or
// the folder's default ACL) or, when it replaces a file, that file's permissions. A target
// that is a symbolic link keeps the link: the file it leads to is replaced. A target that
// is no plain file (a device, a pipe) has nothing to keep: it is written directly.

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // Makes the temporary file; IsOpen tells whether that worked (not when the folder is
    // missing or cannot be written, or the target is a folder).
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const;
    // Where the text goes; a failed write leaves it bad, and Commit then fails.
    std::ostream& Stream() { return stream_; }
    // Writes out what is buffered, makes it durable and puts the file in the target's place.
    // Nothing on success; otherwise the system's reason, with the target left as it was.
    std::optional<std::string> Commit();

    // The whole of bytes as the file's new content, through the steps above: nothing on
    // success, otherwise the system's reason.
    static std::optional<std::string> Write(const std::filesystem::path& target, std::string_view bytes);

private:
    class DescriptorBuffer;

    // The file the rename replaces: the target, or the file a link target leads to.
    static std::filesystem::path FinalTarget(const std::filesystem::path& target);
    void OpenTemporary();
    void OpenDirectly();
    // Removes the temporary and returns the reason of error.
    std::string Fail(int error);

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when writing directly or when nothing is open
    std::unique_ptr<DescriptorBuffer> buffer_;
    std::ostream stream_;
    int openError_ = 0;
};
