// What the board shows: the preview of unpainted squares, the highlight of the selected colour,
// and the shapes of shape mode.
#include <set>

#include "BoardFixture.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "game/board/BoardLook.h"
#include "game/board/ColorSelector.h"
#include "game/board/ShapeMode.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, Bone{1, 1, 1, 1}, HareFur{0xEF / 255.f, 0xEB / 255.f, 0xF5 / 255.f, 1};

TEST(BoardLookPreview, ALightGreyOfTheColoursLightness) {
    struct Case {
        Color colour;
        float grey;
    };
    const Case cases[] = {
        {Color::Black(), 0.55f},
        {Bone, 0.88f},
        {Red, 0.55f + 0.33f * 0.2126f},
        {Blue, 0.55f + 0.33f * 0.0722f},
        {HareFur, 0.55f + 0.33f * (0.2126f * 0xEF + 0.7152f * 0xEB + 0.0722f * 0xF5) / 255.f},
    };
    for (const Case& c : cases) {
        const Color preview = BoardLook::PreviewOf(c.colour);
        EXPECT_NEAR(preview.r, c.grey, 1e-4) << c.colour.r << " " << c.colour.g << " " << c.colour.b;
        EXPECT_EQ(preview.r, preview.g);
        EXPECT_EQ(preview.g, preview.b);
        EXPECT_EQ(preview.a, 1);
    }
    // White and near-white paint must not look like their unpainted squares.
    EXPECT_LT(BoardLook::PreviewOf(HareFur).r, HareFur.r - 0.06f);
    // The level's unpainted colour tints the grey.
    EXPECT_EQ(BoardLook::PreviewOf(Bone, {1, 0.5f, 1, 1}).g, 0.88f * 0.5f);
}

TEST_F(BoardTest, TheSelectedColoursSquaresAreTintedAndTheTintFollowsTheSelection) {
    WriteLevel("pair", {{"RRB", "BRB"}, {{'R', Red}, {'B', Blue}}});
    OpenAndBuild("pair");
    host.Step();
    BoardLook& look = *Generator().GetComponent<BoardLook>();
    auto tinted = [&](int colorId) {
        int count = 0;
        for (Square* square : Squares())
            if (square->expectedColorId == colorId && !square->IsColored() && Shown(*square) != square->previewColor) ++count;
        return count;
    };
    const int blue = SquareAt(0, 0)->expectedColorId;  // the first colour met: bottom of column 0
    const int red = 1 - blue;
    EXPECT_EQ(look.HighlightedColor(), 0);
    EXPECT_EQ(tinted(blue), 3);
    EXPECT_EQ(tinted(red), 0);
    // The breath keeps the tint noticeable all the time.
    for (int i = 0; i < 10; ++i) {
        host.Advance(0.17);
        EXPECT_GE(look.HighlightStrength(), BoardLook::HighlightLow);
    }

    Select(red);
    host.Step();
    EXPECT_EQ(tinted(red), 3);
    EXPECT_EQ(tinted(blue), 0);
    for (Square* square : Squares()) {
        if (square->expectedColorId == blue) {
            EXPECT_EQ(Shown(*square), square->previewColor);
        }
    }

    // It changes in steps, so most frames have nothing new to draw.
    std::set<float> strengths;
    for (int frame = 0; frame < 60; ++frame) {
        host.Advance(1.0 / 60);
        strengths.insert(look.HighlightStrength());
    }
    EXPECT_LE(strengths.size(), static_cast<size_t>(BoardLook::BreathStepsPerSecond) + 1);
    EXPECT_GE(strengths.size(), static_cast<size_t>(BoardLook::BreathStepsPerSecond) - 1);

    // A pulse goes well above the breath and fades back.
    look.PulseOnce();
    host.Advance(BoardLook::PulseSeconds / 2);
    EXPECT_GT(look.HighlightStrength(), BoardLook::HighlightHigh + 0.2f);
    host.Advance(BoardLook::PulseSeconds);
    EXPECT_LE(look.HighlightStrength(), BoardLook::HighlightHigh);

    // Painted squares show their colour; none left switches the highlight off.
    for (Square* square : Squares())
        if (square->expectedColorId == red) host.ClickWorld(square->transform.Position());
    host.Step();
    EXPECT_EQ(look.HighlightedColor(), -1);
    EXPECT_EQ(Shown(*SquareAt(1, 1)), Red);
}

TEST_F(BoardTest, ShapeModeShowsEachColoursShapeOnItsButtonAndItsSquaresAndIsRemembered) {
    WriteLevel("shapes", {{"RB", "BR"}, {{'R', Red}, {'B', Blue}}});
    OpenAndBuild("shapes");
    Square& first = *SquareAt(0, 0);
    EXPECT_FALSE(first.ShapeShown());
    auto buttonShape = [&](int id) -> engine::Image& {
        return *Palette().transform.GetChild(static_cast<size_t>(id)).gameObject.GetComponent<ColorSelector>()->shape;
    };
    EXPECT_FALSE(buttonShape(0).gameObject.ActiveSelf());

    ShapeMode::Set(true);
    host.Step();
    EXPECT_EQ(engine::Services::Prefs().Get(ShapeMode::PreferenceKey), "1");
    for (Square* square : Squares()) EXPECT_TRUE(square->ShapeShown());
    for (int id : {0, 1}) {
        EXPECT_TRUE(buttonShape(id).gameObject.ActiveSelf());
        EXPECT_EQ(buttonShape(id).sprite, ShapeMode::ShapeSprite(id));
    }
    EXPECT_NE(ShapeMode::ShapeName(0), ShapeMode::ShapeName(1));

    ClickSquare(0, 0);  // colour 0 is selected: painted squares drop their shape with their number
    EXPECT_TRUE(first.IsColored());
    EXPECT_FALSE(first.ShapeShown());

    // Opened again, the level starts in shape mode.
    OpenAndBuild("shapes");
    host.Step();
    EXPECT_TRUE(SquareAt(1, 0)->ShapeShown());
    ShapeMode::Set(false);
    host.Step();
    EXPECT_FALSE(SquareAt(1, 0)->ShapeShown());
    EXPECT_FALSE(buttonShape(1).gameObject.ActiveSelf());
}

}  // namespace
