#pragma once
// A new directory in the system's temporary folder ($TMPDIR) that only this user can
// enter, removed with everything in it when the object goes. Each run of a program writes
// its run file into one of its own, so runs at the same time never share a file and
// nothing is written beside an installed executable.

#include <filesystem>

class PrivateDirectory {
public:
    PrivateDirectory();
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Empty when no directory could be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
