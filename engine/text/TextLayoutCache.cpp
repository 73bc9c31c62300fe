#include "engine/text/TextLayoutCache.h"

#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
void Combine(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
// A float by its bits, which Combine mixes: hashing each one's bytes on their own costs a board's
// labels more than the rest of their look-up. −0 equals 0, so it hashes as 0 does.
// (memcpy, not std::bit_cast: the web build's standard library has none.)
size_t Bits(float value) {
    if (value == 0) return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}  // namespace

size_t TextLayoutCache::KeyHash::operator()(const Key& key) const {
    size_t seed = std::hash<std::string>{}(key.text);
    Combine(seed, Bits(key.rectSize.x));
    Combine(seed, Bits(key.rectSize.y));
    Combine(seed, Bits(key.settings.fontSize));
    Combine(seed, Bits(key.settings.lineSpacing));
    Combine(seed, Bits(key.settings.pixelScale));
    Combine(seed, static_cast<size_t>(key.settings.horizontal) << 4 | static_cast<size_t>(key.settings.vertical) << 1 |
                      static_cast<size_t>(key.settings.wordWrap));
    return seed;
}

std::shared_ptr<const TextLayout> TextLayoutCache::Get(Font& font, std::string_view text, Vec2 rectSize,
                                                       const TextSettings& settings) {
    FollowAtlas(font.Atlas());
    Key key{std::string(text), rectSize, settings};
    // Every entry left follows the atlas now.
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    if (entries_.size() >= kMaxEntries) entries_.clear();
    std::shared_ptr<TextLayout> layout = TextLayout::Build(font, text, rectSize, settings);
    entries_.emplace(std::move(key), layout);
    FollowAtlas(font.Atlas());  // the new glyphs may have grown it
    return layout;
}

void TextLayoutCache::FollowAtlas(const GlyphAtlas& atlas) {
    if (followedGeneration_ == atlas.Generation()) return;
    std::erase_if(entries_, [&](auto& entry) { return !entry.second->FollowAtlas(atlas); });
    followedGeneration_ = atlas.Generation();
}

}  // namespace engine
