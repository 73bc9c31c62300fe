// Building the board from the level image: numbering, holes, pacing, camera and palette.
#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/board/BoardFrame.h"
#include "game/board/ColorSelector.h"
#include "game/progress/GameData.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, HalfRed{1, 0, 0, 128 / 255.f};

std::string NumberOf(const Square& square) { return square.number->GetComponent<engine::Text>()->text; }

TEST_F(BoardTest, ColoursAreNumberedUpEachColumnFromTheBottomAndHolesStayEmpty) {
    // Column 0 from the bottom: hole, G, R; column 1: half-transparent red (a colour of its own), hole, B.
    WriteLevel("order", {{"RB", "G.", ".h"}, {{'R', Red}, {'G', Green}, {'B', Blue}, {'h', HalfRed}}});
    OpenAndBuild("order");
    ASSERT_EQ(Squares().size(), 4u);
    EXPECT_EQ(Palette().board->Colors(), (std::vector<Color>{Green, Red, HalfRed, Blue}));
    EXPECT_EQ(Palette().board->Rests(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(SquareAt(0, 0), nullptr);
    EXPECT_EQ(SquareAt(1, 1), nullptr);
    // Children in walk order, each with its number and column.
    const std::vector<Square*> squares = Squares();
    const int expectedIds[] = {0, 1, 2, 3}, expectedColumns[] = {0, 0, 1, 1};
    for (size_t i = 0; i < squares.size(); ++i) {
        EXPECT_EQ(squares[i]->expectedColorId, expectedIds[i]);
        EXPECT_EQ(squares[i]->columnId, expectedColumns[i]);
        EXPECT_EQ(NumberOf(*squares[i]), std::to_string(expectedIds[i]));
        EXPECT_EQ(Shown(*squares[i]), squares[i]->previewColor);
    }
    // The hole at (1, 1) breaks the column; (0, 2) and (1, 2) are neighbours across columns.
    EXPECT_TRUE(Neighbours(*SquareAt(1, 0)).empty());
    EXPECT_EQ(Neighbours(*SquareAt(0, 2)), (std::vector<Square*>{SquareAt(0, 1), SquareAt(1, 2)}));
    // The palette is built at the end with colour 0 selected and highlighted, showing 0.
    EXPECT_EQ(Palette().selectedColorId, 0);
    EXPECT_EQ(Palette().GetSelectedColor(), Green);
    engine::Transform& button0 = Palette().transform.GetChild(0);
    EXPECT_TRUE(ImageEnabled(button0.GetChild(0).gameObject));
    EXPECT_FALSE(ImageEnabled(Palette().transform.GetChild(1).GetChild(0).gameObject));
    EXPECT_EQ(button0.GetChild(1).GetChild(0).gameObject.GetComponent<engine::Text>()->text, "0");
}

TEST_F(BoardTest, NeighboursAreBelowAboveLeftRight) {
    WriteLevel("cross", {{"RRR", "RRR", "RRR"}, {{'R', Red}}});
    OpenAndBuild("cross");
    const auto& links = Neighbours(*SquareAt(1, 1));
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0], SquareAt(1, 0));
    EXPECT_EQ(links[1], SquareAt(1, 2));
    EXPECT_EQ(links[2], SquareAt(0, 1));
    EXPECT_EQ(links[3], SquareAt(2, 1));
}

TEST_F(BoardTest, OneColumnPerPauseOfBuildTimeOverWidth) {
    struct Case {
        int width;
        double pause;
    };
    for (Case c : {Case{3, 0.9}, Case{27, 0.1}}) {
        SCOPED_TRACE(c.width);
        const std::string name = "wide" + std::to_string(c.width);
        WriteLevel(name, {{std::string(static_cast<size_t>(c.width), 'R')}, {{'R', Red}}});
        OpenLevel(name);
        // The first column appears at the end of the first frame, then one per pause.
        const double start = host.world.Clock().Time();
        EXPECT_EQ(Squares().size(), 1u);
        EXPECT_FALSE(Palette().isInitialized);
        ASSERT_TRUE(host.RunUntil([&] { return Squares().size() == 2; }, 2));
        EXPECT_NEAR(host.world.Clock().Time() - start, c.pause, host.StepSeconds());
        ASSERT_TRUE(host.RunUntil([&] { return Palette().isInitialized; }, 4));
        EXPECT_NEAR(host.world.Clock().Time() - start, c.pause * c.width, 2 * host.StepSeconds());
    }
}

TEST_F(BoardTest, TheCameraFramesTheWholeBoardBeforeTheFirstSquare) {
    struct Case {
        int width, height;
    };
    // A wide board, a square one, a tiny one.
    for (Case c : {Case{20, 12}, Case{16, 16}, Case{3, 2}}) {
        SCOPED_TRACE(c.width);
        const std::string name = "frame" + std::to_string(c.width);
        WriteLevel(name, {std::vector<std::string>(static_cast<size_t>(c.height), std::string(static_cast<size_t>(c.width), 'R')),
                          {{'R', Red}}});
        OpenLevel(name);
        EXPECT_EQ(Squares().size(), static_cast<size_t>(c.height));  // the first column only
        engine::Camera& camera = *engine::Camera::Main();
        const float size = Generator().GetCameraFullScreenOrtographicSize();
        const engine::Vec3 eye = Generator().GetCenteredCameraPositionForCurrentImage();
        EXPECT_EQ(camera.transform.Position(), eye);
        // Framed whole: inside the room the palette and the tools leave, as big as it allows, on
        // the screen's middle where it fits there.
        const engine::Rect free = Generator().frame->FreeArea(BoardFrame::Moment::Painting, {1920, 1080});
        const float pixels = 540 / size;
        const engine::Rect board{960 + (-0.5f - eye.x) * pixels, 540 + (-0.5f - eye.y) * pixels, c.width * pixels,
                                 c.height * pixels};
        EXPECT_GE(board.x, free.x - 0.5f);
        EXPECT_GE(board.y, free.y - 0.5f);
        EXPECT_LE(board.x + board.width, free.x + free.width + 0.5f);
        EXPECT_LE(board.y + board.height, free.y + free.height + 0.5f);
        EXPECT_TRUE(std::abs(board.width - free.width) < 0.5f || std::abs(board.height - free.height) < 0.5f);
        if (board.width < 1080) {
            EXPECT_NEAR(board.x + board.width / 2, 960, 0.5f);
        }
        // The size is then kept within the limits, so a tiny board shows at the smallest zoom.
        EXPECT_FLOAT_EQ(camera.orthographicSize, std::max(size, 4.f));
        EXPECT_FLOAT_EQ(Camera().zoomOutMin, 4);
        EXPECT_FLOAT_EQ(Camera().zoomOutMax, std::max(4.f, std::trunc(size) + 2));
        EXPECT_EQ(camera.backgroundColor, GameData::backgroundColor);
        EXPECT_TRUE(log.Contains("Image width: " + std::to_string(c.width) + "Image height: " + std::to_string(c.height)));
        auto* sound = Generator().GetComponent<engine::AudioSource>();
        host.Step();
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_EQ(sound->clip->name, "loading");
    }
}

// n pixels in a row, each of a colour of its own.
LevelPicture Distinct(int n) {
    LevelPicture picture{{std::string()}, {}};
    for (int i = 0; i < n; ++i) {
        const char key = static_cast<char>(128 + i);  // never the hole's "."
        picture.rows[0] += key;
        picture.legend[key] = Color{static_cast<float>(i) / 255.f, 0.5f, 0, 1};
    }
    return picture;
}

TEST_F(BoardTest, ALevelImageTheBoardCannotServeIsAnErrorNotACrash) {
    WriteLevel("empty", {{"..", ".."}, {}});
    WriteLevel("wide", {{std::string(257, 'R')}, {{'R', Red}}});
    WriteLevel("colourful", Distinct(100));
    WriteLevel("enough", Distinct(99));
    for (const char* fixture :
         {"four-colours.jpg", "inflates-past-its-size.png", "chunk-past-the-end.png", "no-end-chunk.png"})
        std::filesystem::copy_file(std::string(PD_TEST_DATA_DIR "/") + fixture,
                                   assets->Path() / "Images" / ("fixture-" + std::string(fixture) + ".png"));
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"nowhere", "cannot be loaded"}, Case{"empty", "has no opaque pixel"},
                          Case{"wide", "257 × 1 pixels, more than 256 × 256"}, Case{"colourful", "more than 99 colours"},
                          Case{"fixture-four-colours.jpg", "not a PNG"},
                          // 19 KB that inflate to 20 MB, and 110 bytes that ask the decoder for 2 GB.
                          Case{"fixture-inflates-past-its-size.png", "pixel data is broken or larger than its size"},
                          Case{"fixture-chunk-past-the-end.png", "runs past the end of the file"},
                          Case{"fixture-no-end-chunk.png", "runs past the end of the file"}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        OpenLevel(c.name);
        host.Step();
        EXPECT_TRUE(log.AnyContains("The level cannot be played"));
        EXPECT_TRUE(log.AnyContains(c.why));
        EXPECT_TRUE(Squares().empty());
        EXPECT_FALSE(Palette().isInitialized);
        host.Advance(0.5);
        EXPECT_EQ(ActiveScene(), "2 LevelSelect");
    }
    OpenAndBuild("enough");
    EXPECT_EQ(Palette().board->Colors().size(), 99u);
}

TEST_F(BoardTest, NumbersOnLightColoursAreBlackAndOnDarkOnesWhite) {
    const Color light{0.6f, 0.2f, 0.2f, 1}, dark{0.2f, 0.58f, 0.2f, 1};
    WriteLevel("bright", {{"LD"}, {{'L', light}, {'D', dark}}});
    OpenAndBuild("bright");
    auto numberColour = [&](size_t id) {
        return Palette().transform.GetChild(id).GetChild(1).GetChild(0).gameObject.GetComponent<engine::Text>()->color;
    };
    EXPECT_EQ(numberColour(0), Color::Black());
    EXPECT_EQ(numberColour(1), Color::White());
}

}  // namespace
