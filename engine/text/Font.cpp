/*
 * Turns the bytes of a font file into measurements, glyph bitmaps and text layouts through
 * stb_truetype. FromBytes returns null rather than a Font when the bytes can't be parsed.
 * Measurements come in font units, which Impl::Scale turns into pixels for the asked size;
 * advances and kerning are cached unscaled, so one entry serves every size.
 */
#include "engine/text/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <unordered_map>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayoutCache.h"

namespace engine {

struct Font::Impl {
    std::vector<uint8_t> bytes;
    // Points into bytes rather than copying them, so bytes must stay in place and unchanged for as
    // long as info is used.
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
    // Look-ups that layouts repeat for every label.
    mutable std::unordered_map<char32_t, int> glyphs;
    mutable std::unordered_map<int, int> advances;
    mutable std::unordered_map<uint64_t, int> kerning;

    float Scale(float size) const { return size / unitsPerEm; }
};

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    // Index 0 takes the first font when the bytes hold a collection; -1 means failure, and empty
    // bytes get it without being read.
    const int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        if (error) *error = "not a TrueType or OpenType font";
        return nullptr;
    }
    // The scale for one pixel per em is 1 / unitsPerEm, so its inverse is the unit count: 1/2048
    // gives 2048.
    impl->unitsPerEm = 1.f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)),
      name_(std::move(name)),
      atlas_(std::make_unique<GlyphAtlas>(*this)),
      layouts_(std::make_unique<TextLayoutCache>()) {}

Font::~Font() = default;

FontMetrics Font::Metrics(float size) const {
    const float s = impl_->Scale(size);
    return {impl_->ascent * s, impl_->descent * s, impl_->lineGap * s};
}

int Font::GlyphIndex(char32_t codePoint) const {
    auto [it, added] = impl_->glyphs.try_emplace(codePoint, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
    return it->second;
}

float Font::Advance(int glyph, float size) const {
    auto [it, added] = impl_->advances.try_emplace(glyph, 0);
    if (added) stbtt_GetGlyphHMetrics(&impl_->info, glyph, &it->second, nullptr);
    return it->second * impl_->Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    // Packs the ordered pair: left 3 and right 5 give 3 * 4294967296 + 5 = 12884901893. The
    // uint32_t cast keeps a negative right from spreading its sign bits over left.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32 | static_cast<uint32_t>(right);
    auto [it, added] = impl_->kerning.try_emplace(key, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
    return it->second * impl_->Scale(size);
}

GlyphBitmap Font::Rasterize(int glyph, int pixelSize) const {
    GlyphBitmap out;
    const float scale = impl_->Scale(static_cast<float>(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, has an empty box; the bitmap goes back without
    // coverage.
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    // In stb_truetype y runs downwards from the baseline, so a box from y -10 to 2 gives height 12
    // and top 10.
    out.top = -y0;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

std::shared_ptr<const TextLayout> Font::Layout(std::string_view text, Vec2 rectSize, const TextSettings& settings) {
    return layouts_->Get(*this, text, rectSize, settings);
}

}  // namespace engine
