// The tutorial caption on the first board: at its design's size in the middle of a wide screen; on
// a 4:3 tablet as large as the band between the palette and the tools allows, not shrunk to the
// room the wider side needs.
#include "ScenesFixture.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UiTree.h"
#include "game/board/ColorPalette.h"
#include "game/flow/ScreenCheck.h"

namespace {

TEST_F(GameScenes, TheTutorialCaptionTakesTheRoomBesideThePalette) {
    host->backend.SetPixelsPerMillimetre(160 / 25.4f);
    Open("2 LevelSelect");
    ASSERT_TRUE(host->Tap("Level0Button"));
    ASSERT_TRUE(host->RunUntil([] { return engine::SceneManager::GetActiveScene().name == "3 Coloring"; }, 5));
    host->Advance(3.6);  // built, the caption showing
    constexpr float designWidth = 1000, lineText = 38;  // the caption's design and its text, in canvas units
    for (const engine::Vec2i screen : {engine::Vec2i{1920, 1080}, engine::Vec2i{1024, 768}}) {
        const std::string shape = std::to_string(screen.x) + "×" + std::to_string(screen.y);
        host->backend.SetScreenSize(screen);
        host->Step(2);
        engine::Rect caption, palette;
        ASSERT_TRUE(engine::UiTree::ScreenRectOf(*engine::GameObject::Find("InLevelTutorial"), screen, caption)) << shape;
        ASSERT_TRUE(engine::UiTree::ScreenRectOf(*engine::GameObject::Find(ColorPalette::ObjectName), screen, palette));
        const float unitsToPixels = screen.y / 1080.f;
        if (screen.x * 9 == screen.y * 16) {
            EXPECT_NEAR(caption.x + caption.width / 2, screen.x / 2.f, 0.5f) << shape << " " << engine::Describe(caption);
            EXPECT_NEAR(caption.width, designWidth * unitsToPixels, 0.5f) << shape;
        } else {
            // Its text at least 20 px high.
            EXPECT_GE(caption.width / designWidth * lineText, 20) << shape << " " << engine::Describe(caption);
        }
        EXPECT_GE(caption.x, palette.XMax()) << shape;
        std::string problems;
        for (const std::string& problem : ScreenCheck::Run(false).layout.problems) problems += problem + "\n";
        EXPECT_EQ(problems, "") << shape;
    }
}

}  // namespace
