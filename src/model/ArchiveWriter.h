#pragma once
// The primitives of program files: little-endian WORD and DWORD, and strings with a
// one-, three- or seven-byte length prefix.

#include <cstdint>
#include <string>
#include <string_view>

class ArchiveWriter {
public:
    void Word(std::uint16_t value);
    void Dword(std::uint32_t value);
    void String(std::string_view text);

    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    std::string bytes_;
};
