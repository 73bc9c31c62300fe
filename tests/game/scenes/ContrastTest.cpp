// Every button's words against its face, on every screen of the game as it is built, and the safe
// answer of a destructive question as the prominent one.
#include <cmath>

#include "ScenesFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
double Channel(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The colour of a button's face: its sprite's centre, a little above the lip, tinted.
engine::Color FaceOf(const engine::Image& image) {
    if (!image.sprite || !image.sprite->texture) return image.color;
    const engine::Rect& r = image.sprite->rect;
    engine::Color c = image.sprite->texture->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height * 0.6f));
    return {c.r * image.color->r, c.g * image.color->g, c.b * image.color->b, 1};
}

TEST_F(GameScenes, EveryButtonsWordsReadOnItsFaceOnEveryScreen) {
    GameData::SetCurrentImageName("kocka");
    int checked = 0;
    for (const char* name : {"1 Home", "2 Intro", "2 LevelSelect", "3 Coloring", "4 OffenderSelect", "5 LevelSelectWithBonuses"}) {
        SCOPED_TRACE(name);
        Open(name);
        EveryObject([&](engine::GameObject& object) {
            auto* button = object.GetComponent<engine::Button>();
            auto* face = object.GetComponent<engine::Image>();
            auto* words = object.GetComponentInChildren<engine::Text>(true);
            if (!button || !face || !words || words->text->empty() || !face->sprite) return;
            ++checked;
            EXPECT_GE(Contrast(words->color, FaceOf(*face)), 4.5) << object.name << " \"" << words->text << "\"";
        });
        // In a question whose yes loses something, no is the prominent (primary) answer.
        for (const char* dialog : {"ProgressDialog", "InLevelProgressDialog"}) {
            EveryObject([&](engine::GameObject& object) {
                if (object.name != dialog) return;
                Walk(object, [](engine::GameObject& part) {
                    auto* face = part.GetComponent<engine::Image>();
                    const std::string sprite = face && face->sprite ? face->sprite->texture->Name() : "";
                    if (part.name == "NoButton") {
                        EXPECT_EQ(sprite, "button_normal");
                    } else if (part.name == "YesButton") {
                        EXPECT_EQ(sprite, "button_secondary_normal");
                    }
                });
            });
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
