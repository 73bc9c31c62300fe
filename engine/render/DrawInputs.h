#pragma once
// The inputs a drawing was made from, as bytes, checked against what they were the last time:
// a pass adds everything its quads depend on and learns whether any of it changed, so an
// unchanged canvas costs a comparison instead of a layout and an emission. Bytes compare
// conservatively: a padding byte or a −0 for a 0 can only make a drawing happen again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

inline uint64_t WordAt(const void* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

/// Whether two blocks hold the same bytes. Up to 128 bytes as overlapping words: with a size
/// known where it is inlined, a few loads and no call.
inline bool SameBytes(const void* a, const void* b, size_t size) {
    const auto* x = static_cast<const std::byte*>(a);
    const auto* y = static_cast<const std::byte*>(b);
    if (size > 128) return std::memcmp(x, y, size) == 0;
    if (size >= 8) {
        for (size_t at = 0; at + 8 < size; at += 8)
            if (WordAt(x + at) != WordAt(y + at)) return false;
        return WordAt(x + size - 8) == WordAt(y + size - 8);
    }
    if (size >= 4) {
        uint32_t p, q, r, t;
        std::memcpy(&p, x, 4);
        std::memcpy(&q, y, 4);
        std::memcpy(&r, x + size - 4, 4);
        std::memcpy(&t, y + size - 4, 4);
        return p == q && r == t;
    }
    // A short text: a call to memcpy of a size known only here would cost more than the bytes.
    for (size_t at = 0; at < size; ++at)
        if (x[at] != y[at]) return false;
    return true;
}

class DrawInputs {
public:
    void Begin() {
        at_ = 0;
        changed_ = false;
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof value);
    }
    void AddText(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    /// The bytes from one field to the end of another of the same object, padding included.
    template <typename First, typename Last>
    void AddRange(const First& first, const Last& last) {
        const auto* begin = reinterpret_cast<const std::byte*>(&first);
        AddBytes(begin, static_cast<size_t>(reinterpret_cast<const std::byte*>(&last + 1) - begin));
    }
    /// What another collection took since its Begin, as inputs that are new here (things that
    /// came since the last time): put in at this place without counting as a difference.
    void Insert(const DrawInputs& added);
    /// Whether anything differs from the last time (always true the first time).
    bool End() {
        if (at_ != bytes_.size()) {
            bytes_.resize(at_);
            changed_ = true;
        }
        return changed_;
    }
    /// Forgets the last time, so the next End reports a change.
    void Forget() { bytes_.clear(); }
    /// The bytes kept from the last time.
    size_t Size() const { return bytes_.size(); }
    /// Room for this many bytes, so inputs that grow over many frames are not copied on the way.
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

private:
    // Small and inline, so a comparison of a fixed size is a few instructions.
    void AddBytes(const void* data, size_t size) {
        if (at_ + size <= bytes_.size()) {
            if (!changed_ && SameBytes(&bytes_[at_], data, size)) {
                at_ += size;
                return;
            }
            if (changed_) {  // past a difference: written over in place (a canvas drawn anew)
                std::memcpy(bytes_.data() + at_, data, size);
                at_ += size;
                return;
            }
        }
        Store(data, size);
    }
    /// From the first difference on, what follows is stored for the next time.
    void Store(const void* data, size_t size);

    std::vector<std::byte> bytes_;
    size_t at_ = 0;
    bool changed_ = false;
};

}  // namespace engine
