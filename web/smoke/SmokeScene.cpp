/*
 * Builds the test picture as a list of textured quads in a 640 by 360 space with y pointing down.
 * The constructor prepares the white texture and counts missing glyphs once; Build then starts the
 * list afresh on each call and adds the same sprites and text.
 */
#include "SmokeScene.h"

#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace smoke {

namespace {

constexpr engine::Color kBackground{27 / 255.f, 29 / 255.f, 42 / 255.f, 1};
constexpr float kTextSize = 40;
constexpr engine::Vec2 kTextBox{560, 80};

}  // namespace

SmokeScene::SmokeScene(std::shared_ptr<engine::Font> font)
    : font_(std::move(font)),
      white_(std::make_shared<engine::Texture>(2, 2, std::vector<uint8_t>(2 * 2 * 4, 255), "white")) {
    for (char32_t c : engine::DecodeUtf8(kText)) {
        // Glyph index 0 is the font's missing-glyph entry. Spaces are left out of the count, and a
        // character that occurs twice counts twice.
        if (c != U' ' && font_->GlyphIndex(c) == 0) ++missingGlyphs_;
    }
}

void SmokeScene::Build(engine::DrawList& list) {
    list.Reset({kWidth, kHeight});
    list.Clear(kBackground);
    // The sprites are 96 wide and start 144 apart, which leaves gaps of 48: the first covers x 48
    // to 144 and the next begins at 192. The texture is all white, so the colour comes from the
    // tint alone.
    AddSprite(list, {48, 48}, 96, {220 / 255.f, 40 / 255.f, 40 / 255.f, 1});
    AddSprite(list, {192, 48}, 96, {40 / 255.f, 180 / 255.f, 60 / 255.f, 1});
    AddSprite(list, {336, 48}, 96, {40 / 255.f, 80 / 255.f, 220 / 255.f, 1});
    AddText(list, {48, 220});
}

void SmokeScene::AddSprite(engine::DrawList& list, engine::Vec2 topLeft, float size, engine::Color tint) {
    const engine::Vec2 bottomRight = topLeft + engine::Vec2{size, size};
    // Clockwise from the top left, with texture coordinates in the same order.
    const engine::Vertex corners[4] = {
        {topLeft, tint, {0, 0}},
        {{bottomRight.x, topLeft.y}, tint, {1, 0}},
        {bottomRight, tint, {1, 1}},
        {{topLeft.x, bottomRight.y}, tint, {0, 1}},
    };
    list.AddQuad(white_.get(), corners, std::nullopt);
}

void SmokeScene::AddText(engine::DrawList& list, engine::Vec2 topLeft) {
    engine::TextSettings settings;
    settings.fontSize = kTextSize;
    const auto layout = font_->Layout(kText, kTextBox, settings);
    const engine::Color white = engine::Color::White();
    for (const engine::GlyphQuad& quad : layout->Quads()) {
        // Layout space has its origin at the box's lower-left corner, y up; the list is y down.
        const float left = topLeft.x + quad.rect.x;
        const float right = left + quad.rect.width;
        // Flips y within the box: with the box top at 220 and a height of 80, a glyph whose upper
        // edge is at 70 in layout space gets top 220 + 80 - 70 = 230.
        const float top = topLeft.y + kTextBox.y - quad.rect.YMax();
        const float bottom = top + quad.rect.height;
        const engine::Vertex corners[4] = {
            {{left, top}, white, quad.uvTopLeft},
            {{right, top}, white, {quad.uvBottomRight.x, quad.uvTopLeft.y}},
            {{right, bottom}, white, quad.uvBottomRight},
            {{left, bottom}, white, {quad.uvTopLeft.x, quad.uvBottomRight.y}},
        };
        list.AddQuad(layout->Atlas(), corners, std::nullopt);
    }
}

}  // namespace smoke
