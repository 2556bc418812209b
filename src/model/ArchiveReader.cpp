/*
 * Builds the messages for unreadable files and reads length-prefixed strings, each failure thrown
 * as a FileFormatError carrying the offset.
 */
#include "model/ArchiveReader.h"

FileFormatError::FileFormatError(std::size_t offset, const std::string& what)
    : std::runtime_error(what), offset_(offset) {}

std::string FileFormatError::Describe() const {
    return std::to_string(offset_) + " バイト目: " + what();
}

void ArchiveReader::Fail(std::size_t offset, const std::string& what) const {
    throw FileFormatError(offset, what);
}

void ArchiveReader::Truncated(const char* what) const {
    Fail(pos_, std::string("ファイルが途中で終わっています（") + what + "を読むところ）");
}

std::string ArchiveReader::String(const char* what) {
    const std::size_t start = pos_;
    Need(1, what);
    std::uint32_t length = static_cast<unsigned char>(bytes_[pos_++]);
    // A first byte of 0xFF means a two-byte length follows, and a word of 0xFFFF a four-byte one:
    // length 5 is the byte 05, length 300 is FF 2C 01.
    if (length == 0xFF) {
        length = Word(what);
        if (length == 0xFFFF) {
            length = Dword(what);
        }
    }
    // The message names the offset where the string's prefix began.
    if (length > Remaining()) {
        Fail(start, std::string(what) + "の長さ " + std::to_string(length) + " バイトがファイルの残り " +
                        std::to_string(Remaining()) + " バイトを超えています");
    }
    std::string text(bytes_.substr(pos_, length));
    pos_ += length;
    return text;
}
