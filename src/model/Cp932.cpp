#include "model/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace cp932 {
namespace {

// Hashes a text given as a view as it hashes the stored string, so that a look-up makes
// no copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// One iconv descriptor per direction and thread; opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first input it cannot convert,
    // leaving in and inLeft at that input.
    bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& ToUnicode() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& FromUnicode() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

}  // namespace

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::size_t CharLength(std::string_view text, std::size_t pos) {
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
        IsTrailByte(static_cast<unsigned char>(text[pos + 1]))) {
        return 2;
    }
    return 1;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    const char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    if (!FromUnicode().Run(in, inLeft, out)) {
        return std::nullopt;
    }
    return out;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char* in = text.data() + pos;
        std::size_t inLeft = text.size() - pos;
        if (ToUnicode().Run(in, inLeft, out)) {
            break;
        }
        pos = in - text.data();
        out += "\xEF\xBF\xBD";
        pos += CharLength(text, pos);
    }
    return out;
}

const std::string& Literal(std::string_view utf8) {
    // Generators ask for a few constants for every node they write: each thread finds
    // those it has asked for before in a table of its own, without the lock, and keeps the
    // place of the text in the shared table, whose entries never move.
    thread_local std::unordered_map<std::string, const std::string*, TextHash, std::equal_to<>> known;
    if (const auto found = known.find(utf8); found != known.end()) {
        return *found->second;
    }
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> converted;
    std::lock_guard lock(mutex);
    auto found = converted.find(utf8);
    if (found == converted.end()) {
        std::optional<std::string> text = FromUtf8(utf8);
        if (!text) {
            throw std::logic_error("constant not representable in CP932: " + std::string(utf8));
        }
        found = converted.emplace(std::string(utf8), std::move(*text)).first;
    }
    known.emplace(found->first, &found->second);
    return found->second;
}

std::string_view Truncate(std::string_view text, std::size_t maxBytes) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos + CharLength(text, pos);
        if (next > maxBytes) {
            break;
        }
        pos = next;
    }
    return text.substr(0, pos);
}

std::size_t Find(std::string_view text, char c, std::size_t from) {
    for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == c) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::size_t Find(std::string_view text, std::string_view marker, std::size_t from) {
    if (marker.empty()) {
        return from <= text.size() ? from : std::string_view::npos;
    }
    for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos)) {
        if (text.compare(pos, marker.size(), marker) == 0) {
            return pos;
        }
    }
    return std::string_view::npos;
}

}  // namespace cp932
