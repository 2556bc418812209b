#pragma once
// Renderings remembered while one routine is written: a generator renders the same few
// items (the routine's variables) over and over, and a rendering depends only on the
// routine and the text. Forgets everything when asked about another routine. Only short
// texts are kept, so that the cache stays small whatever the program holds.

#include <string>
#include <string_view>
#include <unordered_map>

class CRoutine;

template <class Value>
class RenderCache {
public:
    static constexpr std::size_t kLongestKey = 48;

    // The value for the text in the routine, made by make(text) the first time. The
    // reference holds until the next call.
    template <class Make>
    const Value& Get(const CRoutine& routine, std::string_view text, Make&& make) {
        if (&routine != routine_) {
            values_.clear();
            routine_ = &routine;
        }
        if (text.size() > kLongestKey) {
            uncached_ = make(text);
            return uncached_;
        }
        const auto found = values_.find(text);
        if (found != values_.end()) {
            return found->second;
        }
        return values_.emplace(std::string(text), make(text)).first->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    const CRoutine* routine_ = nullptr;
    Value uncached_{};
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};
