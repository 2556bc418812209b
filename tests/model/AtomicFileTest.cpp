// Files replaced whole or not at all: what is written, the permissions it gets, and what a
// failure at each step leaves behind.

#include "model/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "model/SystemErrorText.h"
#include "support/FileSizeLimit.h"
#include "support/ReadFile.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    // The names in the folder: the target alone once a write is over, never a temporary.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The names are sorted so that comparisons do not depend on the directory's order.
        for (const auto& entry : fs::directory_iterator(directory.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // mask keeps the permission bits (07777) and drops any other value that status may report.
    static fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }
    // The temporary ofstream is closed at the end of the statement, so the bytes are on disk when
    // Put returns.
    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static ino_t InodeOf(const fs::path& path) {
        // A failed stat leaves the zero-initialized info, so InodeOf gives 0.
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }

    TempDirectory directory;
};

// Sets the umask for as long as it lives.
class Umask {
public:
    // umask returns the previous mask, and the destructor restores it even when an ASSERT returns
    // early.
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    // Copies are deleted so that the old mask is restored only once.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

TEST_F(AtomicFileTest, ANewFileGetsTheModeOfAnOrdinaryCreate) {
    const struct {
        const char* name;
        mode_t mask;
    } cases[] = {{"shared.c", 022}, {"private.c", 077}};
    for (const auto& c : cases) {
        {
            // The umask applies only to the write inside this block.
            Umask umask(c.mask);
            ASSERT_EQ(AtomicFile::Write(directory / c.name, "text\n"), std::nullopt);
        }
        EXPECT_EQ(ReadFile(directory / c.name), "text\n");
        EXPECT_EQ(static_cast<mode_t>(Permissions(directory / c.name)), 0666 & ~c.mask) << c.name;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"private.c", "shared.c"}));
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndTakesTheNewTextWhole) {
    const fs::path path = directory / "kept.c";
    Put(path, "old text that is longer than the new one");
    // The mode 0641 cannot come from any umask applied to 0666, so keeping it shows that the mode
    // is copied from the old file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_exec);
    const ino_t oldInode = InodeOf(path);

    // Streamed in pieces past the buffer's size, as a generator writes a large program.
    std::string expected;
    AtomicFile file(path);
    ASSERT_TRUE(file.IsOpen());
    // 20000 short lines add up to more than one buffer's worth of output.
    for (int line = 0; line < 20000; ++line) {
        const std::string text = "line " + std::to_string(line) + "\n";
        file.Stream() << text;
        expected += text;
    }
    EXPECT_EQ(ReadFile(path), "old text that is longer than the new one");  // nothing shows before the commit
    ASSERT_EQ(file.Commit(), std::nullopt);

    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(Permissions(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_exec);
    EXPECT_NE(InodeOf(path), oldInode);  // a new file renamed into place, not the old one rewritten
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.c"});
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAndNoTemporary) {
    const fs::path path = directory / "kept.c";
    Put(path, "old");
    {
        // With the size limit at 1000 bytes, 5000 bytes cannot be written, and the error reads as
        // EFBIG.
        FileSizeLimit limit(1000);
        EXPECT_EQ(AtomicFile::Write(path, std::string(5000, 'x')), SystemErrorText(EFBIG, FileAccess::Write));

        AtomicFile streamed(path);
        streamed.Stream() << std::string(3000, 'y');
        streamed.Stream() << std::string(3000, 'z');  // after the failure: refused as well
        // A streamed write that failed partway makes Commit report an error.
        EXPECT_TRUE(streamed.Commit().has_value());
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.c"});

    // A write given up before its commit changes nothing either.
    {
        // The object is destroyed without Commit, so it must leave the target as it was.
        AtomicFile abandoned(path);
        abandoned.Stream() << "never committed";
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.c"});
}

TEST_F(AtomicFileTest, TargetsThatCannotBeWrittenAreRefusedBeforeAnythingIsMade) {
    fs::create_directory(directory / "folder");
    const struct {
        fs::path target;
        int error;
    } cases[] = {
        {directory / "folder", EISDIR},
        {directory / "missing" / "x.c", ENOENT},
        {directory / "folder" / "", EISDIR},
    };
    for (const auto& c : cases) {
        AtomicFile file(c.target);
        EXPECT_FALSE(file.IsOpen()) << c.target;
        EXPECT_FALSE(file.Stream().good());
        EXPECT_EQ(file.Commit(), SystemErrorText(c.error, FileAccess::Write)) << c.target;
    }
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
    // The folder staying empty shows that no temporary was made inside it.
    EXPECT_TRUE(fs::is_empty(directory / "folder"));
    EXPECT_EQ(Names(), std::vector<std::string>{"folder"});

    if (::geteuid() != 0) {  // root writes over read-only files anyway
        const fs::path readOnly = directory / "readonly.c";
        Put(readOnly, "mine");
        fs::permissions(readOnly, fs::perms::owner_read);
        EXPECT_EQ(AtomicFile::Write(readOnly, "new"), SystemErrorText(EACCES, FileAccess::Write));
        EXPECT_EQ(ReadFile(readOnly), "mine");
    }
}

TEST_F(AtomicFileTest, ALinkStaysALinkToTheReplacedFile) {
    fs::create_directory(directory / "real");
    const fs::path real = directory / "real" / "a.c";
    Put(real, "old");
    fs::create_symlink(real, directory / "link.c");
    ASSERT_EQ(AtomicFile::Write(directory / "link.c", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(directory / "link.c"));
    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.c", "real"}));
    // real holds only a.c, so no temporary is left next to the link's target.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory / "real"), fs::directory_iterator()), 1);
}

// A pipe (like a device) holds nothing to keep: it is written directly and stays a pipe.
TEST_F(AtomicFileTest, APipeIsWrittenDirectly) {
    const fs::path pipe = directory / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The non-blocking reader is opened first, so opening the pipe for writing finds a reader and
    // does not block.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(AtomicFile::Write(pipe, "through the pipe"), std::nullopt);
    char bytes[64] = {};
    const ssize_t count = ::read(reader, bytes, sizeof bytes);
    ::close(reader);
    // read returns -1 on error, and the guard keeps that from becoming a huge size.
    EXPECT_EQ(std::string(bytes, count > 0 ? static_cast<std::size_t>(count) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Names(), std::vector<std::string>{"pipe"});
}

}  // namespace
