// The nudge for a stuck child, on the fixed clock.
#include "BoardFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/board/BoardLook.h"
#include "game/board/Nudge.h"
#include "game/flow/Narrator.h"
#include "game/progress/GameData.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

std::string Spoken() {
    engine::AudioSource* source = Narrator::Source();
    return source && source->clip && source->IsPlaying() ? source->clip->name : std::string();
}

TEST_F(BoardTest, AfterTwentySecondsWithoutATapZumiHintsAtMostOnceAMinuteAndNeverOverALineOrAfterTheEnd) {
    WriteLevel("stuck", {{"RRB", "RBB"}, {{'R', Red}, {'B', Blue}}});
    GameData::SetLevelFinishedToValue(0, true);  // the tutorial comes only before the first level is done
    OpenAndBuild("stuck", 1);
    Nudge& nudge = *Generator().GetComponent<Nudge>();
    BoardLook& look = *Generator().GetComponent<BoardLook>();
    host.Advance(19.5);
    EXPECT_EQ(nudge.Count(), 0);
    ASSERT_TRUE(host.RunUntil([&] { return nudge.Count() == 1; }, 1));
    EXPECT_EQ(Spoken(), "zumi_nudge1");
    host.Advance(BoardLook::PulseSeconds / 2);
    EXPECT_GT(look.HighlightStrength(), BoardLook::HighlightHigh);  // and the highlight pulses

    host.Advance(50);  // idle long enough again, but within the minute
    EXPECT_EQ(nudge.Count(), 1);
    host.Advance(10);
    EXPECT_EQ(nudge.Count(), 2);
    EXPECT_EQ(Spoken(), "zumi_nudge2");

    // Taps on the board keep it quiet; twenty seconds after the last one it speaks again.
    for (int i = 0; i < 6; ++i) {
        host.Advance(10);
        ClickSquare(2, 0);
    }
    EXPECT_EQ(nudge.Count(), 2);
    host.Advance(19);
    EXPECT_EQ(nudge.Count(), 2);

    // A line of the narrator is never talked over: the hint waits for its end.
    Narrator::Say("intro1");
    host.Advance(2);
    EXPECT_EQ(nudge.Count(), 2);
    ASSERT_TRUE(host.RunUntil([&] { return nudge.Count() == 3; }, 30));
    EXPECT_EQ(Spoken(), "zumi_nudge1");

    // Done: never again.
    PaintAll();
    host.Advance(150);
    EXPECT_EQ(nudge.Count(), 3);
}

}  // namespace
