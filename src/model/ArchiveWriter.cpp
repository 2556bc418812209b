/*
 * Appends little-endian words, double words and length-prefixed strings to an in-memory byte
 * string, in the layout ArchiveReader::String reads.
 */
#include "model/ArchiveWriter.h"

void ArchiveWriter::Word(std::uint16_t value) {
    bytes_ += static_cast<char>(value & 0xFF);
    bytes_ += static_cast<char>(value >> 8);
}

void ArchiveWriter::Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
}

void ArchiveWriter::String(std::string_view text) {
    const std::size_t length = text.size();
    if (length < 0xFF) {
        bytes_ += static_cast<char>(length);
    } else if (length < 0xFFFE) {
        bytes_ += '\xFF';
        Word(static_cast<std::uint16_t>(length));
    } else {
        bytes_ += '\xFF';
        Word(0xFFFF);
        Dword(static_cast<std::uint32_t>(length));
    }
    bytes_.append(text);
}
