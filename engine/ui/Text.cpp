/*
 * Lays out a label's text, keeps the result and emits its glyphs and caret as quads. Prepare and
 * Draw both go through LaidOut, which skips labels out of view, picks a raster scale and calls
 * Layout; Layout rebuilds only when something it depends on has changed. Prepare stops there, so
 * glyphs can enter the atlas before quads are emitted. AddDrawInputs lists what the drawing
 * depends on, so a new field that Draw reads must be added there too.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {
HorizontalAlign Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return HorizontalAlign::Center;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return HorizontalAlign::Right;
        default: return HorizontalAlign::Left;
    }
}

VerticalAlign Vertical(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return VerticalAlign::Middle;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return VerticalAlign::Bottom;
        default: return VerticalAlign::Top;
    }
}

// Raster scales in quarter octaves, so a zooming camera reuses a few glyph sizes.
float QuantisedScale(float pixelsPerUnit) {
    // Written as a negation so that NaN gives 1 as well.
    if (!(pixelsPerUnit > 0)) return 1;
    // Labels of one canvas share their scale: remember the last answer.
    static float lastIn = 1, lastOut = 1;
    if (pixelsPerUnit != lastIn) {
        lastIn = pixelsPerUnit;
        // For 1.5, log2 is about 0.585; times 4 and rounded gives 2, so the scale becomes 2^0.5,
        // about 1.41.
        lastOut = std::exp2(std::round(std::log2(pixelsPerUnit) * 4) / 4);
    }
    return lastOut;
}
}  // namespace

std::shared_ptr<Font> Text::DefaultFont() {
    // The weak pointer lets labels share the font without this cache keeping it loaded.
    static std::weak_ptr<Font> cached;
    std::shared_ptr<Font> font = cached.lock();
    if (!font) {
        font = Resources::LoadFont(kDefaultFontPath);
        cached = font;
    }
    return font;
}

Font* Text::ResolvedFont() {
    // The default is stored in the label, which from then on holds it like a font set by hand.
    if (!font) font = DefaultFont();
    return font.get();
}

TextSettings Text::Settings(float pixelScale) const {
    TextSettings s;
    s.fontSize = fontSize;
    s.horizontal = Horizontal(alignment);
    s.vertical = Vertical(alignment);
    s.wordWrap = wordWrap;
    s.lineSpacing = lineSpacing;
    s.pixelScale = pixelScale;
    return s;
}

const TextLayout* Text::Layout(float pixelScale) {
    Font* f = ResolvedFont();
    if (!f) return nullptr;
    const Vec2 size = transform.RectSize();
    const TextSettings settings = Settings(pixelScale);
    // The atlas generation counts too: once glyphs have moved in the atlas, a kept layout would
    // point at the wrong UVs even with the same text.
    const bool fresh = layout_ && layoutFont_ == f && layoutSize_ == size && layoutSettings_ == settings &&
                       layoutText_ == text && layout_->AtlasGeneration() == f->Atlas().Generation();
    if (!fresh) {
        layout_ = f->Layout(text.Get(), size, settings);
        // Steps down by a tenth at a time; a line that cannot fit at 40 % overflows.
        TextSettings smaller = settings;
        const auto overflows = [&] {
            const Vec2 used = layout_->Size();
            return used.x > size.x + 0.5f || used.y > size.y + 0.5f;
        };
        // The size is tested before each step, so the last one may end just below 40 %: 20 goes to
        // 18, 16.2 and so on to 8.6, which is still above 8, and then 7.7.
        while (shrinkToFit && overflows() && smaller.fontSize > fontSize * 0.4f) {
            smaller.fontSize *= 0.9f;
            layout_ = f->Layout(text.Get(), size, smaller);
        }
        layoutFont_ = f;
        layoutSize_ = size;
        // Keeps the settings asked for, not the shrunken ones; otherwise a shrunken label would
        // never match and would be laid out again on each call.
        layoutSettings_ = settings;
        layoutText_ = text;
    }
    return layout_.get();
}

void Text::SetCaret(std::optional<size_t> index, Color caretColor, float width) {
    caret_ = index;
    caretColor_ = caretColor;
    caretWidth_ = width;
}

void Text::AddDrawInputs(DrawInputs& inputs) {
    // The settings as one block without padding, so a label costs two comparisons.
    struct Settings {
        Color color, tint, caretColor;
        const Font* font;
        uint64_t atlasGeneration;  // glyphs added, or an atlas started over, move the glyphs' UVs
        uint64_t visibleCharacters, caret;
        float crossFade, fontSize, lineSpacing, caretWidth;
        int32_t alignment;
        uint8_t wordWrap, shrinkToFit, hasVisibleCharacters, hasCaret;
    };
    // Padding bytes have no set value and could make equal settings compare as different. A new
    // field must be added to this sum.
    static_assert(sizeof(Settings) == 3 * sizeof(Color) + 4 * 8 + 5 * 4 + 4, "no padding");
    // An empty label without a caret draws nothing, so its default font is not loaded just for
    // this comparison.
    Font* drawn = text->empty() && !caret_ ? font.get() : ResolvedFont();  // as Draw will resolve it
    const Settings settings{color,
                            Tint(),
                            caretColor_,
                            drawn,
                            drawn ? drawn->Atlas().Generation() : 0,
                            visibleCharacters.Get().value_or(0),
                            caret_.Get().value_or(0),
                            CrossFadeAlpha(),
                            fontSize,
                            lineSpacing,
                            caretWidth_,
                            static_cast<int32_t>(alignment.Get()),
                            wordWrap,
                            shrinkToFit,
                            visibleCharacters.Get().has_value(),
                            caret_.Get().has_value()};
    inputs.Add(settings);
    inputs.AddText(text.Get());
}

const TextLayout* Text::LaidOut(const UiDrawContext& ctx) {
    // Empty text with a caret is still laid out, since the caret needs a position.
    if (text->empty() && !caret_) return nullptr;
    // Cull on the rectangle first: most of a large board's labels are off screen.
    if (!BoundsOf(ctx.toPixels, ctx.rect).Overlaps(ctx.visible)) return nullptr;
    Font* f = ResolvedFont();
    if (!f) return nullptr;
    const Affine& m = ctx.toPixels;
    // The root of the determinant is the mean scale of the two axes and ignores rotation: doubling
    // both gives a determinant of 4 and a scale of 2.
    const float pixelsPerUnit = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    // The cap keeps font size times scale within the atlas's largest glyph size; the floor of 1
    // avoids dividing by zero.
    const float scale = std::min(QuantisedScale(pixelsPerUnit), GlyphAtlas::kMaxPixelSize / std::max(fontSize.Get(), 1.f));
    // Read before Layout, which may itself add glyphs and so change the generation; the difference
    // tells the caller that UVs handed out earlier may be stale.
    const uint64_t generation = f->Atlas().Generation();
    const TextLayout* layout = Layout(scale);
    if (ctx.atlasChanged && f->Atlas().Generation() != generation) *ctx.atlasChanged = true;
    return layout;
}

void Text::Prepare(const UiDrawContext& ctx) { LaidOut(ctx); }

void Text::Draw(const UiDrawContext& ctx) {
    const TextLayout* layout = LaidOut(ctx);
    if (!layout) return;
    const Affine& m = ctx.toPixels;
    const Color c = DrawColor(ctx.alpha);
    const Rect& r = ctx.rect;
    for (const GlyphQuad& q : layout->Quads()) {
        // No limit shows everything, while a limit of 3 shows characters 0 to 2.
        if (visibleCharacters && q.charIndex >= *visibleCharacters) continue;
        const Rect local{r.x + q.rect.x, r.y + q.rect.y, q.rect.width, q.rect.height};
        EmitQuad(ctx.batch, layout->Atlas(), m, local, {q.uvTopLeft, q.uvBottomRight}, c, ctx.visible, ctx.clip);
    }
    // An index equal to the count is valid and puts the caret after the last character; one beyond
    // the text is not drawn.
    if (caret_ && *caret_ <= layout->CharCount()) {
        const float x = r.x + layout->CaretX(*caret_);
        const float baseline = r.y + layout->CaretBaseline(*caret_);
        // Centred on the caret position and reaching from descent to ascent: with 12 and -4 it
        // starts 4 below the baseline and is 16 tall.
        const Rect caret{x - caretWidth_ / 2, baseline + layout->Descent(), caretWidth_, layout->Ascent() - layout->Descent()};
        Color cc = caretColor_;
        cc.a *= ctx.alpha;
        EmitQuad(ctx.batch, nullptr, m, caret, {}, cc, ctx.visible, ctx.clip);
    }
}

}  // namespace engine
