#include "codegen/CodeOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "model/Cp932.h"

namespace {

// Every "\n" that no "\r" precedes gets one: the classic form's line ends.
std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (std::size_t lineFeed; (lineFeed = text.find('\n', start)) != std::string_view::npos; start = lineFeed + 1) {
        result.append(text.substr(start, lineFeed - start));
        result.append(lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\n" : "\r\n");
    }
    return result.append(text.substr(start));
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

// The UTF-8 text, with every "\r\n" in it made "\n".
std::string Utf8WithLf(std::string_view text) {
    thread_local Utf8Table table;
    std::string result;
    result.reserve(text.size() + text.size() / 4);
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
    return result;
}

// CR and LF are never the second byte of a CP932 character, so byte scans are safe, and a
// piece that ends with a line feed never cuts a character.
std::string Encoded(std::string_view text, TextForm form) {
    return form == TextForm::ShiftJisCrLf ? WithCrLf(text) : Utf8WithLf(text);
}

}  // namespace

std::string CodeOutput::Encode(TextForm form) const {
    return Encoded(text_, form);
}

void CodeOutput::PassOn(bool whole) {
    if (sink_ == nullptr) {
        return;
    }
    const std::size_t lineEnd = text_.rfind('\n');
    const std::size_t end = whole ? text_.size() : lineEnd == std::string::npos ? 0 : lineEnd + 1;
    const std::string piece = Encoded(std::string_view(text_).substr(0, end), form_);
    sink_->write(piece.data(), static_cast<std::streamsize>(piece.size()));
    text_.erase(0, end);
}
