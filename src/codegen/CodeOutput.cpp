#include "codegen/CodeOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "model/Cp932.h"

namespace {

// Copies the text to dest with every "\n" that no "\r" precedes made "\r\n": the classic
// form's line ends. dest has room for twice the text; returns the bytes written.
std::size_t CopyWithCrLf(std::string_view text, char* dest) {
    char* write = dest;
    const char* read = text.data();
    const char* const end = read + text.size();
    while (read != end) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(read, '\n', static_cast<std::size_t>(end - read)));
        const std::size_t length = static_cast<std::size_t>((lineFeed != nullptr ? lineFeed : end) - read);
        std::memcpy(write, read, length);
        write += length;
        if (lineFeed == nullptr) {
            break;
        }
        if (lineFeed == text.data() || lineFeed[-1] != '\r') {
            *write++ = '\r';
        }
        *write++ = '\n';
        read = lineFeed + 1;
    }
    return static_cast<std::size_t>(write - dest);
}

// CP932 characters as UTF-8, each converted once by the text module and then remembered:
// the result is that of cp932::ToUtf8, at the speed of a table.
class Utf8Table {
public:
    void Append(std::string_view character, std::string& out) {
        const auto first = static_cast<unsigned char>(character[0]);
        const std::size_t code = character.size() == 2 ? (first << 8) | static_cast<unsigned char>(character[1]) : first;
        Entry& entry = entries_[code];
        if (entry.size == 0) {
            const std::string utf8 = cp932::ToUtf8(character);
            if (utf8.empty() || utf8.size() > sizeof entry.bytes) {
                out += utf8;
                return;
            }
            std::copy(utf8.begin(), utf8.end(), entry.bytes);
            entry.size = static_cast<unsigned char>(utf8.size());
        }
        out.append(entry.bytes, entry.size);
    }

private:
    struct Entry {
        char bytes[7];
        unsigned char size = 0;  // 0: not converted yet
    };
    std::vector<Entry> entries_ = std::vector<Entry>(1 << 16);
};

// The end of the run of ASCII characters other than LF from pos on: bytes that are the same
// in CP932 and UTF-8. Eight bytes at a time where it can.
std::size_t PlainRunEnd(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLineFeeds = kOnes * '\n';
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        const std::uint64_t lineFeeds = word ^ kLineFeeds;  // a zero byte where a LF was
        if (((word | ((lineFeeds - kOnes) & ~lineFeeds)) & kHighBits) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80 && text[pos] != '\n') {
        ++pos;
    }
    return pos;
}

// Appends the UTF-8 text, with every "\r\n" in it made "\n".
void AppendUtf8WithLf(std::string_view text, std::string& result) {
    thread_local Utf8Table table;
    result.reserve(result.size() + text.size() + text.size() / 4);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = PlainRunEnd(text, pos);
        result.append(text.substr(pos, end - pos));
        pos = end;
        if (pos == text.size()) {
            break;
        }
        if (text[pos] == '\n') {
            if (!result.empty() && result.back() == '\r') {
                result.pop_back();  // CR LF: the line end is LF alone
            }
            result += '\n';
            ++pos;
            continue;
        }
        const std::size_t length = cp932::CharLength(text, pos);
        table.Append(text.substr(pos, length), result);
        pos += length;
    }
}

// CR and LF are never the second byte of a CP932 character, so byte scans are safe, and a
// piece that ends with a line feed never cuts a character. The encoded text goes to the
// front of buffer, which keeps its room from piece to piece; returns its length.
std::size_t EncodeInto(std::string_view text, TextForm form, std::string& buffer) {
    if (form == TextForm::ShiftJisCrLf) {
        if (buffer.size() < text.size() * 2) {
            buffer.resize(text.size() * 2);
        }
        return CopyWithCrLf(text, buffer.data());
    }
    buffer.clear();
    AppendUtf8WithLf(text, buffer);
    return buffer.size();
}

}  // namespace

std::string CodeOutput::Encode(TextForm form) const {
    std::string encoded;
    encoded.resize(EncodeInto(text_, form, encoded));
    return encoded;
}

void CodeOutput::PassOn(bool whole) {
    if (sink_ == nullptr) {
        return;
    }
    const std::size_t lineEnd = text_.rfind('\n');
    const std::size_t end = whole ? text_.size() : lineEnd == std::string::npos ? 0 : lineEnd + 1;
    const std::size_t length = EncodeInto(std::string_view(text_).substr(0, end), form_, piece_);
    sink_->write(piece_.data(), static_cast<std::streamsize>(length));
    text_.erase(0, end);
}
