#include "model/ArchiveReader.h"

FileFormatError::FileFormatError(std::size_t offset, const std::string& what)
    : std::runtime_error(what), offset_(offset) {}

std::string FileFormatError::Describe() const {
    return std::to_string(offset_) + " バイト目: " + what();
}

void ArchiveReader::Fail(std::size_t offset, const std::string& what) const {
    throw FileFormatError(offset, what);
}

void ArchiveReader::Need(std::size_t count, const char* what) const {
    if (Remaining() < count) {
        Fail(pos_, std::string("ファイルが途中で終わっています（") + what + "を読むところ）");
    }
}

std::uint16_t ArchiveReader::Word(const char* what) {
    Need(2, what);
    auto byte = [this](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[pos_ + i])); };
    std::uint16_t value = byte(0) | (byte(1) << 8);
    pos_ += 2;
    return value;
}

std::uint32_t ArchiveReader::Dword(const char* what) {
    Need(4, what);
    std::uint32_t low = Word(what);
    std::uint32_t high = Word(what);
    return low | (high << 16);
}

std::string ArchiveReader::String(const char* what) {
    const std::size_t start = pos_;
    Need(1, what);
    std::uint32_t length = static_cast<unsigned char>(bytes_[pos_++]);
    if (length == 0xFF) {
        length = Word(what);
        if (length == 0xFFFF) {
            length = Dword(what);
        }
    }
    if (length > Remaining()) {
        Fail(start, std::string(what) + "の長さ " + std::to_string(length) + " バイトがファイルの残り " +
                        std::to_string(Remaining()) + " バイトを超えています");
    }
    std::string text(bytes_.substr(pos_, length));
    pos_ += length;
    return text;
}
