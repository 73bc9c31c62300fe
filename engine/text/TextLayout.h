#pragma once
// A string laid into a rectangle: glyph quads and the measures a label or a text field needs.
// Coordinates are the rectangle's own: origin at its lower-left corner, y up.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Font;
class GlyphAtlas;
class Texture;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36;  // em size in layout units
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wordWrap = false;
    float lineSpacing = 1;  // multiple of the font's line height
    /// Raster pixels per layout unit: glyphs are rasterised at fontSize × pixelScale and scaled
    /// back, so a label scaled on screen stays sharp.
    float pixelScale = 1;
    bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad {
    Rect rect;           // in the rectangle's coordinates, y up
    Vec2 uvTopLeft;      // atlas UVs (0…1, v down) of the rect's top-left corner
    Vec2 uvBottomRight;  // and of its bottom-right corner
    size_t charIndex = 0;
};

class TextLayout {
public:
    /// Lays the text out now; Font::Layout serves repeated requests from its cache.
    static std::shared_ptr<TextLayout> Build(Font& font, std::string_view text, Vec2 rectSize,
                                             const TextSettings& settings);

    /// One quad per visible glyph (spaces and line breaks have none), in text order.
    const std::vector<GlyphQuad>& Quads() const { return quads_; }
    /// The atlas texture the UVs refer to.
    const Texture* Atlas() const { return atlas_; }
    /// Width of the widest line and height of all lines together.
    Vec2 Size() const { return size_; }
    /// Number of characters (code points).
    size_t CharCount() const { return caretX_.size() - 1; }
    size_t LineCount() const { return lineCount_; }
    /// Caret x before character `index`; index CharCount() is after the last character.
    float CaretX(size_t index) const { return caretX_.at(index); }
    /// Baseline y of the line holding the caret before character `index`.
    float CaretBaseline(size_t index) const { return caretBaseline_.at(index); }
    /// Extent of a caret above and below its baseline (descent is negative).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    /// The character index whose caret is nearest to a point, for a click into a text field.
    size_t CaretIndexAt(Vec2 point) const;
    /// Atlas generation the UVs belong to.
    uint64_t AtlasGeneration() const { return generation_; }
    /// Brings the UVs up to the atlas after it grew; false when it started over since (rebuild).
    bool FollowAtlas(const GlyphAtlas& atlas);

private:
    std::vector<GlyphQuad> quads_;
    std::vector<float> caretX_{0.f};
    std::vector<float> caretBaseline_{0.f};
    const Texture* atlas_ = nullptr;
    Vec2 size_;
    size_t lineCount_ = 1;
    float ascent_ = 0, descent_ = 0, lineAdvance_ = 0;
    uint64_t generation_ = 0, startOvers_ = 0;
    int atlasHeight_ = 0;
};

}  // namespace engine
