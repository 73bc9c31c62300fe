#pragma once
// What a renderer's pass keeps per source (a camera's sprites, a canvas seen by a camera) from
// frame to frame, so a source that draws again what it drew last frame leaves its quads alone.
// What no source asked for in a frame is let go at the start of the next.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Kept>
class KeptPerSource {
public:
    void BeginFrame() {
        std::erase_if(entries_, [this](const auto& item) { return item.second.lastUsed != frame_; });
        ++frame_;
    }
    /// What is kept for a source as seen through a view (a camera; null for the screen).
    Kept& For(const void* source, const void* view) {
        Entry& entry = entries_[{source, view}];
        entry.lastUsed = frame_;
        return *entry.kept;
    }

    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (auto& [key, entry] : entries_) visit(*entry.kept);
    }

private:
    using Key = std::pair<const void*, const void*>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };
    struct Entry {
        std::unique_ptr<Kept> kept = std::make_unique<Kept>();  // stays where it is: draw lists point into it
        uint64_t lastUsed = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
