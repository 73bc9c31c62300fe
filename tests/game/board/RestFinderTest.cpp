// Finding the last squares of a colour: the magnifier, the tap on the selected colour, the glide.
#include "BoardFixture.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/board/RestFinder.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

class RestFinderTest : public BoardTest {
protected:
    RestFinder& Finder() { return *Palette().restFinder; }
    engine::Camera& Eye() { return *engine::Camera::Main(); }
    /// The blue squares sit in the corners and on the left edge of a red field.
    void OpenField() {
        std::vector<std::string> rows(12, std::string(12, 'R'));
        rows[0][11] = rows[11][0] = rows[5][0] = 'B';  // (11, 11), (0, 0), (0, 6)
        WriteLevel("field", {rows, {{'R', Red}, {'B', Blue}}});
        OpenAndBuild("field");
        blue = SquareAt(0, 0)->expectedColorId;
        Select(1 - blue);
        host.Step();
    }
    /// Pixels of the screen one square spans now.
    float SquarePixels() { return 1 / Eye().UnitsPerPixel(); }
    int blue = 0;
};

TEST_F(RestFinderTest, TheMagnifierGlidesToTheNearestLastSquareAtAFingertipsSizeAndPulsesIt) {
    OpenField();
    EXPECT_FALSE(engine::GameObject::Find("FindButton"));  // red has 141 squares left
    EXPECT_FALSE(Finder().Find());

    Select(blue);
    host.Step();
    ASSERT_TRUE(engine::GameObject::Find("FindButton"));
    Eye().transform.SetPosition({9, 9, -10});
    ASSERT_TRUE(host.Tap("FindButton"));
    EXPECT_EQ(Finder().Found(), SquareAt(11, 11));
    host.Advance(RestFinder::GlideSeconds / 2);
    EXPECT_GT(SquareAt(11, 11)->transform.localScale->x, 1.05f);  // it pulses while the camera glides
    host.Advance(RestFinder::PulseSeconds);
    EXPECT_FLOAT_EQ(Eye().transform.Position().x, 11);
    EXPECT_FLOAT_EQ(Eye().transform.Position().y, 11);
    const float pixelsPerMm = host.world.ScreenPixelsPerMillimetre();
    EXPECT_GE(SquarePixels(), RestFinder::SquareMillimetres * pixelsPerMm);
    EXPECT_EQ(SquareAt(11, 11)->transform.localScale->x, 1);
    EXPECT_FALSE(host.world.IsPointerOverUi(host.WorldToScreen({11, 11, 0})));
}

TEST_F(RestFinderTest, ASquareUnderThePaletteComesOutAndAPhoneScreenZoomsCloser) {
    host.backend.SetPixelsPerMillimetre(400 / 25.4f);  // a phone
    OpenField();
    Select(blue);
    host.Step();
    // Zoomed in, the board panned so the square at (0, 6) lies under the colour button.
    Eye().orthographicSize = 2;
    PanUnderControl("ColorSelector", 0, 6);
    ASSERT_TRUE(host.world.IsPointerOverUi(host.WorldToScreen({0, 6, 0})));

    Select(blue);  // the selected colour tapped again asks for the finder
    EXPECT_EQ(Finder().Found(), SquareAt(0, 6));
    host.Advance(RestFinder::GlideSeconds + 0.1);
    EXPECT_FALSE(host.world.IsPointerOverUi(host.WorldToScreen({0, 6, 0})));
    EXPECT_GE(SquarePixels(), RestFinder::SquareMillimetres * 400 / 25.4f - 0.5f);
    EXPECT_LE(Camera().zoomOutMin, Eye().orthographicSize);  // the next zoom does not jump back out

    // Painted one by one, the finder moves on, and with none left it does nothing.
    for (auto [x, y] : {std::pair{0, 6}, {0, 0}, {11, 11}}) {
        Eye().transform.SetPosition({float(x), float(y), -10});
        ClickSquare(x, y);
        EXPECT_TRUE(SquareAt(x, y)->IsColored());
    }
    host.Advance(1);
    EXPECT_FALSE(Finder().Find());
    EXPECT_FALSE(engine::GameObject::Find("FindButton"));
}

}  // namespace
