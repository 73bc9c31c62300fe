#pragma once
// A TrueType or OpenType font: metrics, glyphs rasterised on demand into the font's one atlas,
// and cached layouts of strings.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GlyphAtlas;
class TextLayout;
class TextLayoutCache;
struct TextSettings;

/// Vertical metrics at one size, in pixels; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;
    float LineHeight() const { return ascent - descent + lineGap; }
};

/// Coverage of one glyph at one pixel size, top row first; left/top place it against the pen
/// on the baseline, y up.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

class Font {
public:
    /// Null, with the reason in `error`, when the bytes are not a font.
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    /// `size` is the em size in pixels, as in a text label's font size.
    FontMetrics Metrics(float size) const;
    /// 0 (the font's missing-glyph box) when the font has no glyph for the character.
    int GlyphIndex(char32_t codePoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    GlyphBitmap Rasterize(int glyph, int pixelSize) const;

    GlyphAtlas& Atlas() { return *atlas_; }
    /// The layout of a string in a rectangle of the given size; repeated requests are served from
    /// a cache, so thousands of labels per frame stay cheap.
    std::shared_ptr<const TextLayout> Layout(std::string_view text, Vec2 rectSize, const TextSettings& settings);

private:
    struct Impl;
    Font(std::unique_ptr<Impl> impl, std::string name);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayoutCache> layouts_;
};

}  // namespace engine
