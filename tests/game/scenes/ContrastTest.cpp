// Every button's words against its face, on every screen of the game as it is built, and the safe
// answer of a destructive question as the prominent one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/PersistentData.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "scenes/BuildList.h"
#include "support/TempFolder.h"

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
    return {c.r * image.color.r, c.g * image.color.g, c.b * image.color.b, 1};
}

void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    visit(object);
    for (size_t i = 0; i < object.transform.ChildCount(); ++i) Walk(object.transform.GetChild(i).gameObject, visit);
}

void EveryObject(const std::function<void(engine::GameObject&)>& visit) {
    for (const auto& scene : engine::World::Current().Scenes()) {
        for (auto& root : scene->Roots()) Walk(*root, visit);
    }
}

TEST(Contrast, EveryButtonsWordsReadOnItsFaceOnEveryScreen) {
    engine::Log::SetConsoleEnabled(false);
    GameData::ResetForTests();
    TempFolder folder;
    engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    engine::TestHost host;
    RegisterGameScenes(host.world);
    host.world.LoadScene(0);
    ASSERT_TRUE(host.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "1 Home"; }, 10));
    GameData::SetCurrentImageName("kocka");
    int checked = 0;
    for (const char* name : {"1 Home", "2 Intro", "2 LevelSelect", "3 Coloring", "4 OffenderSelect", "5 LevelSelectWithBonuses"}) {
        SCOPED_TRACE(name);
        host.world.LoadScene(name);
        host.Step(3);
        EveryObject([&](engine::GameObject& object) {
            auto* button = object.GetComponent<engine::Button>();
            auto* face = object.GetComponent<engine::Image>();
            auto* words = object.GetComponentInChildren<engine::Text>(true);
            if (!button || !face || !words || words->text.empty() || !face->sprite) return;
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
