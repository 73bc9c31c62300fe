// A tablet turned while a child paints: the next frame is laid out for the new shape, and the board
// stays where the child zoomed and panned it.
#include "ScenesFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTree.h"
#include "game/board/ColorPalette.h"
#include "game/flow/ScreenCheck.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_F(GameScenes, ATurnedScreenIsLaidOutOnTheNextFrameAndTheBoardKeepsItsView) {
    host->backend.SetPixelsPerMillimetre(160 / 25.4f);  // a tablet's density, as the layout test takes it
    Open("2 LevelSelect");
    ASSERT_TRUE(host->Tap("Level0Button"));
    ASSERT_TRUE(host->RunUntil([] { return engine::SceneManager::GetActiveScene().name == "3 Coloring"; }, 5));
    host->Advance(3.6);  // built, palette filled, the tutorial's caption showing
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);

    // Zoomed in and panned away from the framing.
    const float framedSize = camera->orthographicSize;
    host->Wheel(1);
    host->Step();
    const engine::Vec2 middle{960, 540};
    host->Drag(middle, middle + engine::Vec2{-150, 90});
    const engine::Vec3 centre = camera->transform.Position();
    const float size = camera->orthographicSize;
    ASSERT_LT(size, framedSize * 0.9f);

    struct Turn {
        engine::Vec2i screen;
        bool paletteInARow;
    };
    for (const Turn turn : {Turn{{1080, 1920}, true}, Turn{{1920, 1080}, false}}) {
        const std::string shape = std::to_string(turn.screen.x) + "×" + std::to_string(turn.screen.y);
        host->backend.SetScreenSize(turn.screen);
        host->Step();
        EXPECT_EQ(Joined(ScreenCheck::Run(false).layout.problems), "") << shape;
        engine::Rect palette;
        ASSERT_TRUE(engine::UiTree::ScreenRectOf(*engine::GameObject::Find(ColorPalette::ObjectName), turn.screen, palette));
        EXPECT_EQ(palette.width > palette.height, turn.paletteInARow) << shape << " palette " << engine::Describe(palette);
        const engine::Vec3 now = camera->transform.Position();
        EXPECT_NEAR(now.x, centre.x, 1e-4f) << shape;
        EXPECT_NEAR(now.y, centre.y, 1e-4f) << shape;
        EXPECT_FLOAT_EQ(camera->orthographicSize, size) << shape;
    }
}

}  // namespace
