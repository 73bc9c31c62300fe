/*
 * Turns a string into positioned glyph quads and caret positions. Build decodes the text, has
 * LineBreaker assign each character a glyph, a pen x and a line, then brings the glyphs into the
 * font's atlas, and only after that works out the quads and UVs. Character indices are shared
 * throughout: pen positions, glyphs, placed atlas entries and carets all use the same index, with
 * one extra caret after the last character. FollowAtlas later adjusts the UVs in place when the
 * atlas has grown.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Line ends are control characters by this test too, so Place must handle them before asking. The
// others, such as a carriage return, take no width and draw nothing.
bool IsControl(char32_t c) { return c < 0x20 && c != U'\t'; }

struct Line {
    size_t begin, end;  // characters [begin, end)
    float width;
};

// Pen positions on each line and the line breaks, from explicit line ends and, when asked,
// word wrap at spaces (a word wider than the rectangle breaks between characters).
class LineBreaker {
public:
    LineBreaker(Font& font, const std::u32string& chars, float size, float maxWidth)
        : penX(chars.size() + 1, 0.f), glyphs(chars.size(), -1), font_(font), chars_(chars), size_(size),
          maxWidth_(maxWidth) {}

    // The last line is added even when it is empty, so there is at least one line, and text ending
    // in a line end gets an empty line for the caret. The lines are moved out, so call this once;
    // penX and glyphs stay behind for Build to read.
    std::vector<Line> Run() {
        for (size_t i = 0; i < chars_.size(); ++i) Place(i);
        lines.push_back({lineStart_, chars_.size(), x_});
        penX[chars_.size()] = x_;
        return std::move(lines);
    }

    std::vector<float> penX;
    std::vector<int> glyphs;  // -1: no glyph (line end, control character)
    std::vector<Line> lines;

private:
    void Place(size_t i) {
        const char32_t c = chars_[i];
        if (c == U'\n') {
            penX[i] = x_;
            // The line end belongs to the line it closes, so that line's range is never empty.
            lines.push_back({lineStart_, i + 1, x_});
            NewLine(i + 1);
            return;
        }
        if (IsControl(c)) {
            penX[i] = x_;
            return;
        }
        // A tab is drawn and measured as a single space.
        const int glyph = font_.GlyphIndex(c == U'\t' ? U' ' : c);
        glyphs[i] = glyph;
        const float advance = font_.Advance(glyph, size_);
        float kern = previous_ >= 0 ? font_.Kerning(previous_, glyph, size_) : 0.f;
        // A maximum width of zero or less turns wrapping off. Spaces never start a new line
        // themselves; they may hang over the right edge.
        if (maxWidth_ > 0 && !IsBreakingSpace(c) && Overflows(i, kern + advance)) {
            // With advances of 10, no kerning and a width of 45, "ab cd" overflows at d, since 40
            // + 10 > 45. The line [0, 3) is closed with width 20, c moves from 30 to 0, and d
            // follows at 10.
            if (breakAt_ > lineStart_) {
                lines.push_back({lineStart_, breakAt_, breakWidth_});
                // The moved word starts the new line at x = 0 (when it is just this character,
                // the kerning against the space goes too).
                const float shift = breakAt_ < i ? penX[breakAt_] : x_ + kern;
                for (size_t j = breakAt_; j < i; ++j) penX[j] -= shift;
                x_ -= shift;
                lineStart_ = breakAt_;
                breakAt_ = 0;
            }
            // Reached with no space to break at, or when the moved word is still too wide. Here
            // the line breaks right before this character, which then has no left neighbour to
            // kern against.
            if (Overflows(i, kern + advance)) {
                lines.push_back({lineStart_, i, x_});
                NewLine(i);
                kern = 0;
            }
        }
        if (IsBreakingSpace(c)) {
            // Only the first space of a run records the x, so a wrapped line's width leaves out
            // its trailing spaces and centred or right-aligned text is not pushed aside by them.
            if (i == lineStart_ || !IsBreakingSpace(chars_[i - 1])) spaceRunX_ = x_ + kern;
            breakAt_ = i + 1;
            breakWidth_ = spaceRunX_;
        }
        penX[i] = x_ + kern;
        x_ = penX[i] + advance;
        previous_ = glyph;
    }

    // The first character of a line never overflows, so even a rectangle narrower than one glyph
    // gets a character per line. The small tolerance keeps float rounding from wrapping text that
    // fits exactly.
    bool Overflows(size_t i, float extent) const { return i > lineStart_ && x_ + extent > maxWidth_ + 0.01f; }

    void NewLine(size_t start) {
        lineStart_ = start;
        x_ = 0;
        previous_ = -1;
        breakAt_ = 0;
    }

    Font& font_;
    const std::u32string& chars_;
    float size_, maxWidth_;
    size_t lineStart_ = 0;
    float x_ = 0;
    int previous_ = -1;
    size_t breakAt_ = 0;  // first character after the last space run of the line; 0 = none
    float breakWidth_ = 0, spaceRunX_ = 0;
};

}  // namespace

std::shared_ptr<TextLayout> TextLayout::Build(Font& font, std::string_view text, Vec2 rectSize,
                                              const TextSettings& settings) {
    auto layout = std::make_shared<TextLayout>();
    const std::u32string chars = DecodeUtf8(text);
    const float size = std::max(settings.fontSize, 0.f);
    const int rasterSize =
        std::clamp(static_cast<int>(std::lround(size * std::max(settings.pixelScale, 0.f))), 1, GlyphAtlas::kMaxPixelSize);
    // Uses the clamped raster size, so quads keep the requested size even beyond the raster limit.
    // Font size 20 at pixel scale 1.5 rasterises at 30, and a bitmap 15 pixels wide then covers 10
    // layout units.
    const float rasterToLayout = size / rasterSize;
    const FontMetrics metrics = font.Metrics(size);
    layout->ascent_ = metrics.ascent;
    layout->descent_ = metrics.descent;
    layout->lineAdvance_ = metrics.LineHeight() * settings.lineSpacing;

    LineBreaker breaker(font, chars, size, settings.wordWrap ? rectSize.x : 0.f);
    const std::vector<Line> lines = breaker.Run();
    layout->lineCount_ = lines.size();

    // Every glyph into the atlas first, so the UVs below all use its final size; a fresh start of
    // the atlas midway drops the glyphs placed before it, so the pass is then repeated.
    GlyphAtlas& atlas = font.Atlas();
    // Characters without a glyph keep the default zero width, which is what skips their quads
    // below.
    std::vector<AtlasGlyph> placed(chars.size());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = atlas.Generation();
        for (size_t i = 0; i < chars.size(); ++i)
            if (breaker.glyphs[i] >= 0 && !atlas.Get(breaker.glyphs[i], rasterSize, placed[i])) placed[i] = {};
        if (atlas.Generation() == generation) break;
    }
    const Texture& texture = *atlas.GetTexture();
    layout->atlas_ = &texture;
    layout->generation_ = atlas.Generation();
    layout->startOvers_ = atlas.StartOvers();
    layout->atlasHeight_ = texture.Height();
    const float texWidth = static_cast<float>(texture.Width()), texHeight = static_cast<float>(texture.Height());

    // The subtraction relies on Run returning at least one line. With ascent 8, descent -2, line
    // advance 12 and three lines, the block is 10 + 24 = 34 high.
    const float blockHeight = metrics.ascent - metrics.descent + (lines.size() - 1) * layout->lineAdvance_;
    float firstBaseline = rectSize.y - metrics.ascent;
    // For that block in a rectangle 100 high, the first baseline is (100 + 34) / 2 - 8 = 59, which
    // leaves 33 free above and below.
    if (settings.vertical == VerticalAlign::Middle) firstBaseline = (rectSize.y + blockHeight) / 2 - metrics.ascent;
    if (settings.vertical == VerticalAlign::Bottom)
        firstBaseline = -metrics.descent + (lines.size() - 1) * layout->lineAdvance_;

    layout->caretX_.assign(chars.size() + 1, 0.f);
    layout->caretBaseline_.assign(chars.size() + 1, 0.f);
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = firstBaseline - l * layout->lineAdvance_;
        float offset = 0;
        if (settings.horizontal == HorizontalAlign::Center) offset = (rectSize.x - line.width) / 2;
        if (settings.horizontal == HorizontalAlign::Right) offset = rectSize.x - line.width;
        widest = std::max(widest, line.width);
        // The last line also covers the index after the final character, which gives the end caret
        // its position; for an empty last line that is the only index visited.
        const size_t last = l + 1 == lines.size() ? chars.size() : line.end - 1;
        for (size_t i = line.begin; i <= last && i <= chars.size(); ++i) {
            layout->caretX_[i] = offset + breaker.penX[i];
            layout->caretBaseline_[i] = baseline;
            // Carets are set before this test, so spaces and line ends can still hold one.
            if (i == chars.size() || placed[i].width == 0) continue;
            const AtlasGlyph& g = placed[i];
            GlyphQuad quad;
            quad.rect.width = g.width * rasterToLayout;
            quad.rect.height = g.height * rasterToLayout;
            quad.rect.x = offset + breaker.penX[i] + g.left * rasterToLayout;
            quad.rect.y = baseline + g.top * rasterToLayout - quad.rect.height;
            quad.uvTopLeft = {g.x / texWidth, g.y / texHeight};
            quad.uvBottomRight = {(g.x + g.width) / texWidth, (g.y + g.height) / texHeight};
            quad.charIndex = i;
            layout->quads_.push_back(quad);
        }
    }
    layout->size_ = {widest, blockHeight};
    return layout;
}

// Vertical distance to a line's band decides first and horizontal distance only breaks ties, so a
// click far to the right of a short line stays on that line. On a full tie the lower index wins.
size_t TextLayout::CaretIndexAt(Vec2 point) const {
    size_t best = 0;
    float bestDy = std::numeric_limits<float>::max(), bestDx = bestDy;
    for (size_t i = 0; i < caretX_.size(); ++i) {
        const float top = caretBaseline_[i] + ascent_, bottom = caretBaseline_[i] + descent_;
        const float dy = point.y > top ? point.y - top : (point.y < bottom ? bottom - point.y : 0.f);
        const float dx = std::abs(point.x - caretX_[i]);
        if (dy < bestDy || (dy == bestDy && dx < bestDx)) {
            best = i;
            bestDy = dy;
            bestDx = dx;
        }
    }
    return best;
}

bool TextLayout::FollowAtlas(const GlyphAtlas& atlas) {
    if (generation_ == atlas.Generation()) return true;
    const Texture& texture = *atlas.GetTexture();
    if (startOvers_ != atlas.StartOvers() || atlas_ != &texture) return false;
    // Heights double, so the scale is exact.
    const float scale = static_cast<float>(atlasHeight_) / static_cast<float>(texture.Height());
    for (GlyphQuad& quad : quads_) {
        quad.uvTopLeft.y *= scale;
        quad.uvBottomRight.y *= scale;
    }
    atlasHeight_ = texture.Height();
    generation_ = atlas.Generation();
    return true;
}

}  // namespace engine
