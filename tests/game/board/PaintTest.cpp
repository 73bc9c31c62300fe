// Painting: brush, bucket, wrong colours, and what is not a click.
#include "BoardFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/board/ToolPalette.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

TEST_F(BoardTest, TheRightColourPaintsAndCountsDownAWrongOneFlashesForASecond) {
    WriteLevel("two", {{"RG"}, {{'R', Red}, {'G', Green}}});
    OpenLevel("two");
    ClickSquare(0, 0);  // during the build: ignored
    ASSERT_TRUE(host.RunUntil([&] { return Palette().isInitialized; }, 4));
    EXPECT_FALSE(SquareAt(0, 0)->IsColored());

    ClickSquare(1, 0);  // colour 0 (red) on a green square
    Square& green = *SquareAt(1, 0);
    EXPECT_FALSE(green.IsColored());
    EXPECT_TRUE(green.isWronglzColored);
    EXPECT_EQ(Shown(green), Red);
    EXPECT_TRUE(Palette().GetComponent<engine::AudioSource>()->IsPlaying());
    host.Advance(0.9);
    EXPECT_EQ(Shown(green), Red);
    host.Advance(0.15);
    EXPECT_EQ(Shown(green), green.previewColor);  // back to its preview
    EXPECT_FALSE(green.isWronglzColored);

    ClickSquare(0, 0);
    Square& red = *SquareAt(0, 0);
    EXPECT_TRUE(red.IsColored());
    EXPECT_EQ(Shown(red), Red);
    EXPECT_FALSE(red.number->ActiveSelf());
    EXPECT_EQ(Palette().board->Rest(0), 0);
    ClickSquare(0, 0);  // painted: nothing more
    EXPECT_EQ(Palette().board->Rest(0), 0);
}

TEST_F(BoardTest, ASquarePaintedDuringItsFlashKeepsItsColour) {
    WriteLevel("flash", {{"RGG"}, {{'R', Red}, {'G', Green}}});
    OpenAndBuild("flash");
    ClickSquare(1, 0);  // red on green: the flash starts
    host.Advance(0.3);
    Select(1);
    ClickSquare(1, 0);
    host.Advance(1);
    EXPECT_TRUE(SquareAt(1, 0)->IsColored());
    EXPECT_EQ(Shown(*SquareAt(1, 0)), Green);
}

TEST_F(BoardTest, BucketFillsBreadthFirstFourSquaresPerPause) {
    // A 3 × 3 red region; the fill starts at the centre.
    WriteLevel("nine", {{"RRR", "RRR", "RRR"}, {{'R', Red}}});
    OpenAndBuild("nine", 0, 3);
    ASSERT_TRUE(host.Tap("Bucket"));
    ASSERT_EQ(Palette().selectedTool, ColorPalette::PaintingTool::bucket);
    ClickSquare(1, 1);
    auto painted = [&] {
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (SquareAt(x, y)->IsColored()) cells.emplace_back(x, y);
        return cells;
    };
    // Off the queue before the first pause: the centre, below, above, left.
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(painted(), (Cells{{0, 1}, {1, 0}, {1, 1}, {1, 2}}));
    host.Advance(0.026);
    // Then right, the centre again (queued by the square below it), and the two lower corners.
    EXPECT_EQ(painted(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}));
    host.Advance(0.026);
    EXPECT_EQ(painted().size(), 9u);
    EXPECT_EQ(Palette().board->Rest(0), 0);
    EXPECT_EQ(Palette().bucketLeft, 2);
}

TEST_F(BoardTest, BucketStopsAtHolesOtherColoursAndCorners) {
    // Bottom row first when reading: the fill starts at (0, 0).
    WriteLevel("walls", {{"R.RR", "RB.R", "RRBG", ".GR."}, {{'R', Red}, {'G', Green}, {'B', Blue}}});
    OpenAndBuild("walls");
    engine::GameObject::Find("ToolPalette")->GetComponent<ToolPalette>()->ActivateSelectedTool(1);
    ClickSquare(0, 2);  // red at the left, three squares connected: (0,2), (0,1), (0,3) and (1,1)
    host.Advance(0.5);
    EXPECT_TRUE(SquareAt(0, 1)->IsColored());
    EXPECT_TRUE(SquareAt(0, 3)->IsColored());
    EXPECT_TRUE(SquareAt(1, 1)->IsColored());
    EXPECT_FALSE(SquareAt(1, 2)->IsColored());  // blue
    EXPECT_FALSE(SquareAt(2, 0)->IsColored());  // red, only across a corner and a green square
    EXPECT_FALSE(SquareAt(2, 3)->IsColored());  // red beyond the hole at (1, 3)
    EXPECT_FALSE(SquareAt(3, 3)->IsColored());
}

TEST_F(BoardTest, EveryBucketFillCountsAndTheLastOneTakesTheBucketAway) {
    WriteLevel("buckets", {{"R.R.R"}, {{'R', Red}}});
    OpenAndBuild("buckets", 0, 2);
    auto& tools = *engine::GameObject::Find("ToolPalette")->GetComponent<ToolPalette>();
    EXPECT_EQ(tools.bucketLeftText->text, "2");
    tools.ActivateSelectedTool(1);
    ClickSquare(0, 0);
    EXPECT_EQ(tools.bucketLeftText->text, "1");
    EXPECT_TRUE(engine::GameObject::Find("Bucket") != nullptr);
    ClickSquare(2, 0);
    EXPECT_EQ(tools.bucketLeftText->text, "0");
    EXPECT_EQ(engine::GameObject::Find("Bucket"), nullptr);
    EXPECT_EQ(Palette().selectedTool, ColorPalette::PaintingTool::brush);
    ClickSquare(4, 0);  // the brush again: no fill, no count
    EXPECT_EQ(tools.bucketLeftText->text, "0");

    WriteLevel("nobucket", {{"R"}, {{'R', Red}}});
    OpenAndBuild("nobucket", 0, 0);
    EXPECT_EQ(engine::GameObject::Find("Bucket"), nullptr);
}

TEST_F(BoardTest, ADragPansTheBoardAndItsReleasePaintsNothing) {
    WriteLevel("pan", {{"RRRRRRRRRRRR"}, {{'R', Red}}});
    OpenAndBuild("pan");
    engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec3 start = camera.transform.Position();
    // 0.4 world units: still a click.
    const engine::Vec2 from = host.WorldToScreen({3, 0, 0});
    const float pixelsPerUnit = 1 / camera.UnitsPerPixel();
    host.Drag(from, from + engine::Vec2{0.4f * pixelsPerUnit, 0}, 4);
    EXPECT_EQ(camera.transform.Position(), start);
    EXPECT_TRUE(SquareAt(3, 0)->IsColored());
    // 2 world units: a pan that keeps the grabbed point under the pointer, and no paint.
    const engine::Vec2 grab = host.WorldToScreen({5, 0, 0});
    host.Drag(grab, grab + engine::Vec2{2 * pixelsPerUnit, 0}, 8);
    EXPECT_FALSE(SquareAt(5, 0)->IsColored());
    EXPECT_FALSE(SquareAt(7, 0)->IsColored());
    EXPECT_LT(camera.transform.Position().x, start.x - 1);
    EXPECT_FALSE(Camera().isPaning);
}

TEST_F(BoardTest, AReleaseOverAPaletteButtonNeverPaintsTheSquareBehind) {
    WriteLevel("under", {{"RRRRRRRRRRRR"}, {{'R', Red}}});
    OpenAndBuild("under");
    // Pan the board so that its right end lies under the colour button.
    PanUnderControl("ColorSelector", 11, 0);
    ASSERT_NE(SquareAt(11, 0), nullptr);
    engine::Vec2 button;
    ASSERT_TRUE(host.ScreenPointOf("ColorSelector", button));
    host.Click(button);
    EXPECT_FALSE(SquareAt(11, 0)->IsColored());
}

TEST_F(BoardTest, PinchAndWheelZoomWithinTheLimits) {
    WriteLevel("zoom", {std::vector<std::string>(20, std::string(20, 'R')), {{'R', Red}}});
    OpenAndBuild("zoom");
    engine::Camera& camera = *engine::Camera::Main();
    camera.orthographicSize = 10;
    host.Wheel(1);
    host.Step();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6);
    host.Wheel(5);
    host.Step();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4);
    // Fingers apart by 100 pixels: zoom in by 100 × 0.002 × size; together again zooms out.
    camera.orthographicSize = 10;
    host.TouchDown(1, {800, 500});
    host.TouchDown(2, {1000, 500});
    host.Step();
    host.TouchMove(2, {1100, 500});
    host.Step();
    EXPECT_NEAR(camera.orthographicSize, 8, 1e-4);
    EXPECT_TRUE(Camera().isPaning);
    host.TouchUp(2, {1100, 500});
    host.TouchUp(1, {800, 500});
    host.Step();
}

}  // namespace
