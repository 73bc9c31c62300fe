// The end of a level: confetti and a cheer that do not hold the reveal up, and the praise.
#include "BoardFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/board/Celebration.h"
#include "game/board/GridDisappear.h"
#include "game/flow/CongratulationsText.h"
#include "game/flow/Narrator.h"
#include "game/progress/GameData.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1};

// Looks the component up by name on every call and dereferences it unchecked, so a level scene
// must be open, and the reference should not be kept past a scene change.
GridDisappear& Reveal() {
    return *engine::GameObject::Find(ImageGridGenerator::ObjectName)->GetComponent<GridDisappear>();
}

std::string TextOf(const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text; }

TEST_F(BoardTest, TheLastSquareBringsConfettiAndACheerAndTheRevealStillStartsWithinHalfASecondOfItsTime) {
    WriteLevel("party", {{"RG", "RG"}, {{'R', Red}, {'G', Green}}});
    WriteIllustration("party");
    OpenAndBuild("party", 1);
    Celebration& party = *Palette().celebration;
    // The zero here is the baseline: the pieces counted after PaintAll can then only come from
    // finishing the level.
    EXPECT_EQ(party.PiecesFlying(), 0);
    PaintAll();
    const double done = host.world.Clock().Time();
    EXPECT_EQ(party.PiecesFlying(), Celebration::Pieces);
    auto* cheer = party.GetComponent<engine::AudioSource>();
    ASSERT_TRUE(cheer->clip);
    EXPECT_EQ(cheer->clip->name, "celebrate");
    EXPECT_TRUE(cheer->IsPlaying());
    // The camera's one-second glide runs beside the confetti; the reveal follows it as before.
    ASSERT_TRUE(host.RunUntil([&] { return log.Contains("Hura! Konec levelu"); }, 1.5));
    // The clock was read right after the last square, so the bound is one second of glide plus at
    // most half a second of delay.
    EXPECT_LE(host.world.Clock().Time() - done, 1.0 + 0.5);
    // Part of the confetti's time has already run during the glide, so waiting its full length
    // again is sure to outlast it. Both the piece count and the scene object must be gone.
    host.Advance(Celebration::Seconds);
    EXPECT_EQ(party.PiecesFlying(), 0);
    EXPECT_EQ(engine::GameObject::Find("Confetti"), nullptr);
    ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 4));
    EXPECT_EQ(TextOf("Praise"), "Krásně vybarveno!");
}

TEST_F(BoardTest, ABonusPictureIsPraisedInWordsAndAloud) {
    GameData::Initialize(4, 1);  // level 3 is the bonus
    // Levels 0 to 2 are finished beforehand, which leaves the bonus at index 3 as the one still to
    // paint.
    for (int level = 0; level < 3; ++level) GameData::SetLevelFinishedToValue(level, true);
    WriteLevel("bonus", {{"RG"}, {{'R', Red}, {'G', Green}}});
    OpenAndBuild("bonus", 3);
    PaintAll();
    ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 5));
    host.Step();
    EXPECT_EQ(TextOf("CongratulationsText"), CongratulationsText::BonusText);
    ASSERT_TRUE(Narrator::Source()->clip);
    EXPECT_EQ(Narrator::Source()->clip->name, "zumi_bonusPraise");
}

}  // namespace
