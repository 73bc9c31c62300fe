/*
 * Rasterises glyphs on first request and packs them into one shared texture. Get looks a glyph up
 * by index and size; on a miss Place finds it room on a shelf, a horizontal strip filled from left
 * to right, and Get copies the coverage in. When no shelf suits, Place opens another, growing the
 * texture if needed, and at full height it calls StartOver and tries once more. The two counters
 * tell layouts that UVs they stored are stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/SceneChanges.h"
#include "engine/text/Font.h"

namespace engine {

namespace {
// Transparent texels between glyphs, so filtering never bleeds a neighbour in.
constexpr int kPadding = 1;
// A shelf takes glyphs up to this much shorter than itself before a new shelf is opened.
constexpr float kShelfSlack = 1.3f;

// Get clamps the size first, so it fits the low 16 bits and cannot run into the glyph: glyph 5 at
// 32 pixels gives 5 * 65536 + 32 = 327712.
uint64_t Key(int glyph, int pixelSize) {
    return static_cast<uint64_t>(static_cast<uint32_t>(glyph)) << 16 | static_cast<uint32_t>(pixelSize);
}
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int width, int initialHeight, int maxHeight)
    : font_(font),
      texture_(std::make_shared<Texture>(width, initialHeight, std::vector<uint8_t>{}, font.Name() + " glyphs")),
      maxHeight_(std::max(maxHeight, initialHeight)) {}

bool GlyphAtlas::Get(int glyph, int pixelSize, AtlasGlyph& out) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = glyphs_.find(Key(glyph, pixelSize)); it != glyphs_.end()) {
        out = it->second;
        return true;
    }
    const GlyphBitmap bitmap = font_.Rasterize(glyph, pixelSize);
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.width = bitmap.width;
    placed.height = bitmap.height;
    if (bitmap.width > 0) {
        if (!Place(bitmap.width, bitmap.height, placed.x, placed.y)) return false;
        // Fetched only after Place, which may have resized or cleared the texture.
        std::vector<uint8_t>& pixels = texture_->MutablePixels();
        const int stride = texture_->Width();
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                uint8_t* texel = &pixels[(static_cast<size_t>(placed.y + row) * stride + placed.x + col) * 4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
            }
        }
    }
    // Blank glyphs are stored too, with no size and no shelf space, so a space is not rasterised
    // again on each request.
    glyphs_.emplace(Key(glyph, pixelSize), placed);
    out = placed;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > texture_->Width() || h > maxHeight_) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (Shelf& shelf : shelves_) {
            // A shelf of height 30 takes padded heights 24 to 30: 24 * 1.3 = 31.2 reaches 30, but
            // 23 * 1.3 = 29.9 does not, which limits the space wasted above short glyphs.
            if (h <= shelf.height && h * kShelfSlack >= shelf.height && shelf.nextX + w <= texture_->Width()) {
                x = shelf.nextX;
                y = shelf.y;
                shelf.nextX += w;
                return true;
            }
        }
        while (shelvesBottom_ + h > texture_->Height() && texture_->Height() < maxHeight_) {
            texture_->Resize(texture_->Width(), std::min(texture_->Height() * 2, maxHeight_));
            ++generation_;
        }
        if (shelvesBottom_ + h <= texture_->Height()) {
            shelves_.push_back({shelvesBottom_, h, w});
            shelvesBottom_ += h;
            x = 0;
            y = shelves_.back().y;
            return true;
        }
        StartOver();
    }
    return false;
}

void GlyphAtlas::StartOver() {
    glyphs_.clear();
    shelves_.clear();
    shelvesBottom_ = 0;
    // Get writes only a glyph's own texels, never its padding, so old pixels left here would show
    // up between new glyphs.
    std::fill(texture_->MutablePixels().begin(), texture_->MutablePixels().end(), 0);
    ++generation_;
    ++startOvers_;
    SceneChanges::Mark();  // every label's glyphs moved
}

}  // namespace engine
