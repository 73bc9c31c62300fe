// The palette closing up after a colour is done, and the zoom and full-screen buttons.
#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "game/board/ZoomButtons.h"

namespace {

using engine::Color;

// The digit of a colour is also its column, and the two rows are alike, so colour n has exactly
// the squares (n, 0) and (n, 1): two clicks in one column finish it.
LevelPicture FiveColours() {
    return {{"01234", "01234"},
            {{'0', {0.1f, 0, 0, 1}}, {'1', {0.2f, 0, 0, 1}}, {'2', {0.3f, 0, 0, 1}}, {'3', {0.4f, 0, 0, 1}}, {'4', {0.5f, 0, 0, 1}}}};
}

// The palette's buttons as shown at one moment. The two vectors run in parallel: entry n of both
// belongs to the n-th visible button.
struct Stack {
    std::vector<size_t> visible;
    std::vector<engine::Vec3> positions;
};

// Walks the children in order and skips inactive buttons, so a finished colour leaves no empty
// entry and the n-th result is the button expected in slot n.
Stack StackOf(const ColorPalette& palette) {
    Stack stack;
    for (size_t i = 0; i < palette.transform.ChildCount(); ++i) {
        const engine::GameObject& button = palette.transform.GetChild(i).gameObject;
        if (!button.ActiveSelf()) continue;
        stack.visible.push_back(i);
        stack.positions.push_back(button.transform.localPosition);
    }
    return stack;
}

TEST_F(BoardTest, FinishingTheSelectedColourMovesTheSelectionOnAndClosesTheStack) {
    struct Case {
        int finished;
        int selectedBefore;
        int selectedAfter;
    };
    // The next colour takes over; after the last-numbered one the first; an unselected one changes nothing.
    int level = 0;
    // Colour 2 finished while selected hands over to 3; 4 has no successor and wraps to 0; colour
    // 1 finished while 3 is selected leaves 3 alone.
    for (Case c : {Case{2, 2, 3}, Case{4, 4, 0}, Case{1, 3, 3}}) {
        SCOPED_TRACE(c.finished);
        WriteLevel("five", FiveColours());
        OpenAndBuild("five", level++);  // each case a level of its own: a level left half-painted stays so
        ColorPalette& palette = Palette();
        Select(c.finished);
        ClickSquare(c.finished, 0);
        ClickSquare(c.finished, 1);
        // Set after the painting and before any time is advanced, so the palette closes up with
        // this selection in place. In the first two cases it is the finished colour itself.
        Select(c.selectedBefore);
        EXPECT_EQ(palette.board->Rest(c.finished), 0);
        // The button outlives its last square for a moment: nothing is left to paint, yet at 0.15
        // s it still shows. By 0.56 s it must be gone and the others moved.
        host.Advance(0.15);
        EXPECT_TRUE(palette.transform.GetChild(static_cast<size_t>(c.finished)).gameObject.ActiveSelf());
        host.Advance(0.41);
        EXPECT_EQ(palette.selectedColorId, c.selectedAfter);
        const Stack stack = StackOf(palette);
        ASSERT_EQ(stack.visible.size(), 4u);
        // The remaining buttons must stand without a gap. With colour 2 finished, the visible
        // children are 0, 1, 3 and 4, and child 3 sits in slot 2, two steps from the initial
        // position.
        for (size_t slot = 0; slot < 4; ++slot) {
            EXPECT_NE(stack.visible[slot], static_cast<size_t>(c.finished));
            const engine::Vec3 expected =
                palette.initialColorSelectorPosition + engine::Vec3{0, palette.YTranslationBetweenColorSelectors * slot, 0};
            EXPECT_EQ(stack.positions[slot], expected);
        }
    }
}

TEST_F(BoardTest, ZoomButtonsStepWithTheSizeWithinTheLimitsAndFullScreenRestores) {
    WriteLevel("big", {std::vector<std::string>(16, std::string(20, 'R')), {{'R', {1, 0, 0, 1}}}});
    OpenAndBuild("big");
    engine::Camera& camera = *engine::Camera::Main();
    // The framing is noted before anything moves the camera, because the full-screen button has to
    // bring back exactly this.
    const engine::Vec3 framedAt = camera.transform.Position();
    const float framedSize = camera.orthographicSize;
    PanZoom& panZoom = Camera();
    auto* zoomIn = engine::GameObject::Find("ZoomInButton")->GetComponent<ZoomButton>();
    auto* zoomOut = engine::GameObject::Find("ZoomOutButton")->GetComponent<ZoomButton>();
    // Fixed limits replace those of the framed board, so that the cases below can run into them.
    panZoom.zoomOutMin = 4;
    panZoom.zoomOutMax = 12;
    struct Case {
        ZoomButton* button;
        float size, zoomJump, after;
    };
    // 4.5 - 1 would be 3.5 and is held at 4; 12 + 2 would be 14 and is held at 12; 11 - 2 = 9 lies
    // inside the limits. The step depends on the size at the moment of the click.
    for (Case c : {Case{zoomIn, 4.5f, 1, 4}, Case{zoomOut, 12, 2, 12}, Case{zoomIn, 11, 2, 9}}) {
        camera.orthographicSize = c.size;
        c.button->TaskOnClick();
        EXPECT_FLOAT_EQ(c.button->zoomJump, c.zoomJump) << c.size;
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.after) << c.size;
    }
    // Room for the largest step: 20 + 3 = 23 would be cut off at the earlier limit of 12.
    panZoom.zoomOutMax = 30;
    camera.orthographicSize = 20;
    ASSERT_TRUE(host.Tap("ZoomOutButton"));
    EXPECT_FLOAT_EQ(zoomOut->zoomJump, 3);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 23);

    camera.transform.localPosition = {2, 3, -10};
    ASSERT_TRUE(host.Tap("FullScreenButton"));
    EXPECT_EQ(camera.transform.Position(), framedAt);
    EXPECT_FLOAT_EQ(camera.orthographicSize, framedSize);
    EXPECT_FLOAT_EQ(panZoom.zoomOutMin, 4);
    // The limits come back with the view: the 30 set above gives way to a value derived from the
    // framed size, so a framed size of 10.5 would give 12.
    EXPECT_FLOAT_EQ(panZoom.zoomOutMax, std::trunc(framedSize) + 2);
}

}  // namespace
