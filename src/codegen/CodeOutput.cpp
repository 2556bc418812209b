#include "codegen/CodeOutput.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "model/Cp932.h"

namespace {

// The most bytes one byte of the text takes once encoded: a line feed becomes CR LF in the
// classic form; in UTF-8 a half-width katakana or a stray byte (U+FFFD) takes three.
constexpr std::size_t kMostBytesPerByte = 3;
// Room past the end that the encoders may scribble on: they copy table entries and words
// of plain text whole.
constexpr std::size_t kSlackBytes = 8;

// The position of the first line feed in the eight bytes of word (in memory order), or 8
// when there is none. Bytes after the first line feed may be flagged wrongly; they are
// never looked at.
int FirstLineFeed(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const std::uint64_t lineFeeds = word ^ (kOnes * '\n');  // a zero byte where a LF was
    const std::uint64_t flags = (lineFeeds - kOnes) & ~lineFeeds & kHighBits;
    return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// Copies the text to dest with every "\n" that no "\r" precedes made "\r\n": the classic
// form's line ends. dest has room for twice the text and kSlackBytes more; returns the
// bytes written. Eight bytes at a time where it can: each word is stored whole and only
// the bytes up to its first line feed are counted, so a store may reach up to seven bytes
// past what is written, into the slack.
std::size_t CopyWithCrLf(std::string_view text, char* dest) {
    char* write = dest;
    const char* read = text.data();
    const char* const end = read + text.size();
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (end - read >= 8) {
                std::uint64_t word;
                std::memcpy(&word, read, sizeof word);
                std::memcpy(write, &word, sizeof word);
                const int plain = FirstLineFeed(word);
                read += plain;
                write += plain;
                if (plain < 8) {
                    break;
                }
            }
        }
        while (read != end && *read != '\n') {
            *write++ = *read++;
        }
        if (read == end) {
            break;
        }
        if (read == text.data() || read[-1] != '\r') {
            *write++ = '\r';
        }
        *write++ = '\n';
        ++read;
    }
    return static_cast<std::size_t>(write - dest);
}

// The text as UTF-8 with LF line ends. Each CP932 character is converted once by the text
// module and then remembered, so the result is that of cp932::ToUtf8 at the speed of a
// table; the text module's byte classes are looked up in tables too.
class Utf8Encoder {
public:
    Utf8Encoder() {
        for (int byte = 0; byte < 256; ++byte) {
            lead_[byte] = cp932::IsLeadByte(static_cast<unsigned char>(byte));
            trail_[byte] = cp932::IsTrailByte(static_cast<unsigned char>(byte));
        }
    }

    // Writes the text, with every "\r\n" in it made "\n", to dest, which has room for
    // kMostBytesPerByte bytes for each byte of the text and kSlackBytes more; returns the
    // bytes written.
    std::size_t Encode(std::string_view text, char* dest) {
        const auto* read = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const end = read + text.size();
        char* write = dest;
        while (read != end) {
            CopyPlainRun(read, end, write);
            if (read == end) {
                break;
            }
            if (*read == '\n') {
                if (write != dest && write[-1] == '\r') {
                    --write;  // CR LF: the line end is LF alone
                }
                *write++ = '\n';
                ++read;
                continue;
            }
            const bool pair = read + 1 != end && lead_[read[0]] && trail_[read[1]];
            const Entry& entry = Converted(read, pair ? 2 : 1);
            std::memcpy(write, &entry, sizeof entry);  // whole, for speed: the slack takes the rest
            write += entry.size;
            read += pair ? 2 : 1;
        }
        return static_cast<std::size_t>(write - dest);
    }

private:
    struct Entry {
        char bytes[7];
        signed char size = -1;  // -1: not converted yet
    };
    static_assert(sizeof(Entry) <= kSlackBytes);

    // Copies the run of ASCII characters other than LF from read on (bytes that are the
    // same in CP932 and UTF-8) to write, and moves both past it. Eight bytes at a time
    // where it can: each word is stored whole and only its plain bytes are counted, so
    // the store may reach up to seven bytes past the run, into the room dest has.
    static void CopyPlainRun(const unsigned char*& read, const unsigned char* end, char*& write) {
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kLineFeeds = kOnes * '\n';
        if constexpr (std::endian::native == std::endian::little) {
            while (end - read >= 8) {
                std::uint64_t word;
                std::memcpy(&word, read, sizeof word);
                std::memcpy(write, &word, sizeof word);
                const std::uint64_t lineFeeds = word ^ kLineFeeds;  // a zero byte where a LF was
                // The lowest flagged byte is the first that is not plain; those above it may
                // be flagged wrongly, and are never looked at.
                const std::uint64_t flags = (word | ((lineFeeds - kOnes) & ~lineFeeds)) & kHighBits;
                const int plain = flags == 0 ? 8 : std::countr_zero(flags) / 8;
                read += plain;
                write += plain;
                if (plain < 8) {
                    return;
                }
            }
        }
        while (read != end && *read < 0x80 && *read != '\n') {
            *write++ = static_cast<char>(*read++);
        }
    }

    const Entry& Converted(const unsigned char* character, std::size_t length) {
        const std::size_t code = length == 2 ? (std::size_t{character[0]} << 8) | character[1] : character[0];
        Entry& entry = entries_[code];
        if (entry.size < 0) {
            // One character of one or two bytes is one BMP character or one U+FFFD.
            const std::string utf8 = cp932::ToUtf8(std::string_view(reinterpret_cast<const char*>(character), length));
            if (utf8.size() > std::min(sizeof entry.bytes, length * kMostBytesPerByte)) {
                throw std::logic_error("a CP932 character longer than expected in UTF-8");
            }
            std::memcpy(entry.bytes, utf8.data(), utf8.size());
            entry.size = static_cast<signed char>(utf8.size());
        }
        return entry;
    }

    std::array<bool, 256> lead_{};
    std::array<bool, 256> trail_{};
    std::vector<Entry> entries_ = std::vector<Entry>(1 << 16);
};

// The most bytes the text takes in any form, with the encoders' slack.
std::size_t EncodedRoom(std::string_view text) {
    return text.size() * kMostBytesPerByte + kSlackBytes;
}

// CR and LF are never the second byte of a CP932 character, so byte scans are safe, and a
// piece that ends with a line feed never cuts a character. dest has EncodedRoom(text)
// bytes; returns the bytes written.
std::size_t EncodeInto(std::string_view text, TextForm form, char* dest) {
    if (form == TextForm::ShiftJisCrLf) {
        return CopyWithCrLf(text, dest);
    }
    thread_local Utf8Encoder encoder;
    return encoder.Encode(text, dest);
}

}  // namespace

CodeOutput::CodeOutput(std::ostream& sink, TextForm form) : passOnAt_(kPieceBytes), sink_(&sink), form_(form) {
    MakeRoom(kPieceBytes);
}

CodeOutput::CodeOutput(std::string& target, TextForm form) : passOnAt_(kPieceBytes), target_(&target), form_(form) {
    MakeRoom(kPieceBytes);
}

void CodeOutput::MakeRoom(std::size_t bytes) {
    buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
}

void CodeOutput::Finish() {
    PassOn(true);
    if (target_ == nullptr) {
        return;
    }
    std::size_t size = target_->size();
    for (const std::string& piece : pieces_) {
        size += piece.size();
    }
    target_->reserve(size);
    for (const std::string& piece : pieces_) {
        target_->append(piece);
    }
    pieces_.clear();
}

std::string CodeOutput::Encode(TextForm form) const {
    std::string encoded(EncodedRoom(Text()), '\0');
    encoded.resize(EncodeInto(Text(), form, encoded.data()));
    return encoded;
}

void CodeOutput::PassOn(bool whole) {
    if (sink_ == nullptr && target_ == nullptr) {
        return;
    }
    const std::size_t lineEnd = Text().rfind('\n');
    const std::size_t end = whole ? used_ : lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    const std::string_view piece = Text().substr(0, end);
    if (piece_.size() < EncodedRoom(piece)) {
        piece_.resize(EncodedRoom(piece));  // once for a run of pieces of the usual size
    }
    const std::size_t length = EncodeInto(piece, form_, piece_.data());
    if (sink_ != nullptr) {
        sink_->write(piece_.data(), static_cast<std::streamsize>(length));
    } else {
        pieces_.emplace_back(piece_.data(), length);
    }
    // What follows the last line feed starts the next piece.
    std::memmove(buffer_.data(), buffer_.data() + end, used_ - end);
    used_ -= end;
}
