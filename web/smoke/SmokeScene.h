#pragma once
// What the smoke page draws: three tinted sprites and one line of Czech text, as a draw list.
// The browser test checks these exact places and colours in a screenshot.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/text/Font.h"

namespace smoke {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 360;
inline constexpr const char* kText = "Příliš žluťoučký kůň";

class SmokeScene {
public:
    explicit SmokeScene(std::shared_ptr<engine::Font> font);

    void Build(engine::DrawList& list);
    /// Characters of the text the font has no glyph for (a missing-glyph box is drawn instead).
    int MissingGlyphs() const { return missingGlyphs_; }

private:
    void AddSprite(engine::DrawList& list, engine::Vec2 topLeft, float size, engine::Color tint);
    void AddText(engine::DrawList& list, engine::Vec2 topLeft);

    std::shared_ptr<engine::Font> font_;
    std::shared_ptr<engine::Texture> white_;
    int missingGlyphs_ = 0;
};

}  // namespace smoke
