#pragma once
// Renderings remembered while one routine is written: a generator renders the same few
// items (the routine's variables) over and over, and a rendering depends only on the
// routine and the text. Forgets everything when asked about another routine. Only short
// texts are kept, so that the cache stays small whatever the program holds.
//
// Asked once or more for every item a generator writes, so it is a flat table: the texts
// and values in one array, found through a power-of-two table of their positions with a
// hash that reads a short text eight bytes at a time.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
            entries_.clear();
            slots_.assign(slots_.size(), kEmpty);
            routine_ = &routine;
        }
        if (text.size() > kLongestKey) {
            uncached_ = make(text);
            return uncached_;
        }
        const std::uint64_t hash = HashOf(text);
        std::size_t slot = FindSlot(text, hash);
        if (slot != kMissing && slots_[slot] != kEmpty) {
            return entries_[slots_[slot]].value;
        }
        Value made = make(text);
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            Grow();
            slot = FindSlot(text, hash);
        }
        slots_[slot] = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({hash, std::string(text), std::move(made)});
        return entries_.back().value;
    }

private:
    struct Entry {
        std::uint64_t hash;
        std::string text;
        Value value;
    };
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    static constexpr std::size_t kMissing = SIZE_MAX;

    static std::uint64_t HashOf(std::string_view text) {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
        std::uint64_t hash = text.size() * kMultiplier;
        std::size_t pos = 0;
        for (; pos + 8 <= text.size(); pos += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        std::uint64_t tail = 0;
        for (std::size_t i = pos; i < text.size(); ++i) {
            tail = (tail << 8) | static_cast<unsigned char>(text[i]);
        }
        hash = (hash ^ tail) * kMultiplier;
        return hash ^ (hash >> 32);
    }

    // The slot holding the text, or the empty slot where it goes; kMissing before the
    // table has any.
    std::size_t FindSlot(std::string_view text, std::uint64_t hash) const {
        if (slots_.empty()) {
            return kMissing;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t index = slots_[slot];
            if (index == kEmpty || (entries_[index].hash == hash && entries_[index].text == text)) {
                return slot;
            }
        }
    }

    // Doubles the table (never less than 64 slots) and puts every entry in it anew.
    void Grow() {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, kEmpty);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            std::size_t slot = entries_[index].hash & mask;
            while (slots_[slot] != kEmpty) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = static_cast<std::uint32_t>(index);
        }
    }

    const CRoutine* routine_ = nullptr;
    Value uncached_{};
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // positions in entries_; kEmpty where none
};
