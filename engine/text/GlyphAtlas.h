#pragma once
// One texture holding every glyph of a font at every size, so text of any size draws in one run.
// Glyphs are packed on shelves; a full atlas grows, and past its largest size starts over.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/resources/Texture.h"

namespace engine {

class Font;

/// Where a glyph sits in the atlas (pixels, y down from the top row) and how it sits against the
/// pen (raster pixels, y up from the baseline). An empty glyph (a space) has no size.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kInitialHeight = 256;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kMaxPixelSize = 256;

    explicit GlyphAtlas(const Font& font, int width = kWidth, int initialHeight = kInitialHeight,
                        int maxHeight = kMaxHeight);

    /// The glyph rasterised at the pixel size, added when missing; false when it can never fit.
    bool Get(int glyph, int pixelSize, AtlasGlyph& out);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    /// Changes whenever the atlas grows or starts over: UVs worked out before are stale then.
    uint64_t Generation() const { return generation_; }
    /// Changes whenever the atlas starts over. Growing keeps every glyph where it was (only taller
    /// below), so UVs from before only need their v scaled to the new height.
    uint64_t StartOvers() const { return startOvers_; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Shelf {
        int y, height, nextX;
    };
    bool Place(int width, int height, int& x, int& y);
    void StartOver();

    const Font& font_;
    std::shared_ptr<Texture> texture_;
    int maxHeight_;
    std::vector<Shelf> shelves_;
    int shelvesBottom_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t generation_ = 0;
    uint64_t startOvers_ = 0;
};

}  // namespace engine
