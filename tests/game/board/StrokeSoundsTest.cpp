// The sound of painting: a climbing note per stroke or wave, a flourish per colour, a voice cap, mute.
#include <set>
#include <string>

#include "BoardFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/board/StrokeSounds.h"
#include "game/board/ToolPalette.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

TEST(StrokeSteps, TheFirstSquareIsLowestAndTheLastHighest) {
    struct Case {
        int painted, total, step;
    };
    // The values fit seven steps over total - 1 intervals, rounded down: 8 of 15 gives 7 * 7 / 14
    // = 3.5, so 3. A colour of a single square goes straight to the top note, and a count beyond
    // the total stays at 7.
    for (Case c : {Case{1, 15, 0}, {8, 15, 3}, {14, 15, 6}, {15, 15, 7}, {1, 2, 0}, {2, 2, 7}, {1, 1, 7}, {40, 15, 7}})
        EXPECT_EQ(StrokeSounds::StepFor(c.painted, c.total), c.step) << c.painted << " of " << c.total;
}

class StrokeSoundsTest : public BoardTest {
protected:
    StrokeSounds& Sounds() { return *Palette().strokeSounds; }
    // An empty name stands for no clip played yet, so the tests can compare without a null check.
    std::string Last() { return Sounds().LastClip() ? Sounds().LastClip()->name : std::string(); }
};

TEST_F(StrokeSoundsTest, ABrushStrokeClimbsTheScaleAndTheLastSquareOfAColourEndsInAFlourish) {
    // Fifteen red squares, the total used in the table above, so the notes can be read off it.
    WriteLevel("row", {{"RRRRRRRRRRRRRRRB"}, {{'R', Red}, {'B', Blue}}});
    OpenAndBuild("row");
    ClickSquare(0, 0);
    EXPECT_EQ(Last(), "stroke_0");
    // Eight of fifteen are painted after this loop, which is step 3.
    for (int x = 1; x < 8; ++x) ClickSquare(x, 0);
    EXPECT_EQ(Last(), "stroke_3");  // half of the colour
    // Fourteen of fifteen: the highest note before the colour is complete.
    for (int x = 8; x < 14; ++x) ClickSquare(x, 0);
    EXPECT_EQ(Last(), "stroke_6");
    ClickSquare(14, 0);
    EXPECT_EQ(Last(), "colour_done");
    EXPECT_LE(Sounds().PlayingVoices(), StrokeSounds::Voices);
    ClickSquare(15, 0);  // a wrong colour plays no note
    EXPECT_EQ(Last(), "colour_done");
}

TEST_F(StrokeSoundsTest, ABucketPlaysOneNotePerWaveWithinTheVoiceCapAndMuteSilencesIt) {
    WriteLevel("field", {std::vector<std::string>(12, std::string(12, 'R')), {{'R', Red}}});
    OpenAndBuild("field", 0, 3);
    engine::GameObject::Find("ToolPalette")->GetComponent<ToolPalette>()->ActivateSelectedTool(1);
    ClickSquare(6, 6);
    std::set<std::string> heard;
    int frames = 0;
    // The frame limit ends the loop if the fill gets stuck; the check after it then reports the
    // squares left over.
    while (Palette().board->RestSum() > 0 && frames++ < 600) {
        EXPECT_LE(Sounds().PlayingVoices(), StrokeSounds::Voices);
        // Sampled once per frame before the step, and the set keeps each name once, so its size
        // tells how many different notes were caught.
        heard.insert(Last());
        host.Step();
    }
    EXPECT_EQ(Palette().board->RestSum(), 0);
    EXPECT_GE(heard.size(), 6u);  // the notes climb as the fill spreads
    EXPECT_EQ(Last(), "colour_done");

    WriteLevel("quiet", {{"RR"}, {{'R', Red}}});
    OpenAndBuild("quiet");
    engine::AudioSource::SetMasterVolume(0);
    ClickSquare(0, 0);
    EXPECT_EQ(Sounds().PlayingVoices(), 0);
    // Muting keeps the note from being recorded at all, and the flourish of the previous level is
    // not carried over to this one.
    EXPECT_EQ(Last(), "");
    engine::AudioSource::SetMasterVolume(1);
    // The volume is back at 1, so the next square must be heard without rebuilding the board.
    ClickSquare(1, 0);
    EXPECT_GT(Sounds().PlayingVoices(), 0);
}

}  // namespace
