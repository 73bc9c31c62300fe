#pragma once
// Layouts by (text, rectangle size, settings), so the same labels cost a look-up per frame. When
// the atlas grows every entry follows it at once, so the labels holding them stay current without
// a look-up each; an entry made before the atlas started over is rebuilt on its next use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextLayout.h"

namespace engine {

class TextLayoutCache {
public:
    /// Above this many entries the cache starts empty again.
    static constexpr size_t kMaxEntries = 8192;

    std::shared_ptr<const TextLayout> Get(Font& font, std::string_view text, Vec2 rectSize, const TextSettings& settings);
    size_t Size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        Vec2 rectSize;
        TextSettings settings;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    /// Brings every entry up to the atlas when it changed since the last look.
    void FollowAtlas(const GlyphAtlas& atlas);

    std::unordered_map<Key, std::shared_ptr<TextLayout>, KeyHash> entries_;
    uint64_t followedGeneration_ = 0;
};

}  // namespace engine
