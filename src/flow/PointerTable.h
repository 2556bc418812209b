#pragma once
// A map from pointers to small values, kept in one flat array with open addressing: a look-up
// is one multiplication and, mostly, one probe of a contiguous slot. Generators ask for every
// statement whether some jump goes to its node, so the look-up is on the hot path, where a
// node-based hash map costs a division and two pointer chases per question.
// Entries are only added, never removed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace flow {

template <typename Key, typename Value>
class PointerTable {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    // Room for count entries without growing.
    void reserve(std::size_t count) {
        if (2 * count > slots_.size()) {
            Rehash(std::bit_ceil(2 * count));
        }
    }

    // The key's value, added as given when the key is new; the bool tells whether it was.
    // The pointer holds until the next entry is added.
    std::pair<Value*, bool> try_emplace(const Key* key, Value value) {
        reserve(size_ + 1);
        Slot& slot = slots_[Probe(key)];
        if (slot.key == key) {
            return {&slot.value, false};
        }
        slot = {key, std::move(value)};
        ++size_;
        return {&slot.value, true};
    }

    // The key's value, added value-initialized when the key is new.
    Value& operator[](const Key* key) { return *try_emplace(key, Value{}).first; }

    void clear() {
        slots_.assign(slots_.size(), Slot{});
        size_ = 0;
    }

    // The key's value, or null.
    const Value* find(const Key* key) const {
        if (size_ == 0) {
            return nullptr;
        }
        const Slot& slot = slots_[Probe(key)];
        return slot.key == key ? &slot.value : nullptr;
    }
    Value* find(const Key* key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };

    // The key's slot, or the empty slot where it would go.
    std::size_t Probe(const Key* key) const {
        const std::size_t mask = slots_.size() - 1;
        // Fibonacci hashing of the address: its low bits are alignment, the high bits of
        // the product mix all of them.
        std::size_t at = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ULL) >> shift_) & mask;
        while (slots_[at].key != nullptr && slots_[at].key != key) {
            at = (at + 1) & mask;
        }
        return at;
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        shift_ = 64 - std::countr_zero(capacity);
        for (Slot& slot : old) {
            if (slot.key != nullptr) {
                slots_[Probe(slot.key)] = std::move(slot);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace flow
