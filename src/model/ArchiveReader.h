#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A program file that cannot be read: what is wrong (Japanese, UTF-8) and the byte offset
// where it was found.
class FileFormatError : public std::runtime_error {
public:
    FileFormatError(std::size_t offset, const std::string& what);
    std::size_t Offset() const { return offset_; }
    // "<offset> バイト目: <what>"
    std::string Describe() const;

private:
    std::size_t offset_;
};

// Reads the primitives of program files from memory. Every read names what it reads, so
// that a truncated file is refused with a message saying what was cut off where.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint16_t Word(const char* what) {
        Need(2, what);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        pos_ += 2;
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t Dword(const char* what) {
        Need(4, what);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        pos_ += 4;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    // Never longer than the rest of the file.
    std::string String(const char* what);

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;

private:
    void Need(std::size_t count, const char* what) const {
        if (Remaining() < count) {
            Truncated(what);
        }
    }
    [[noreturn]] void Truncated(const char* what) const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
};
