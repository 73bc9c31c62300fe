/*
 * Checks the timing of the three-screen intro and the one-time bonus speech in simulated time.
 * Introduction runs in a scene of bare objects and silent clips of known length, so the expected
 * durations follow from those lengths and the component's own constants. Screens advance by
 * themselves or on a click, and both paths are followed until the level selection loads. The bonus
 * test loads one scene three times to see when the narrator speaks again.
 */
#include "FlowFixture.h"

#include "game/flow/BonusIntro.h"
#include "game/flow/Introduction.h"

namespace {

class Intro : public FlowTest {
protected:
    void OpenIntro() {
        DefineScene(SceneNames::Intro, [] {
            auto& screens = engine::GameObject::Create("Screens");
            // The screens start hidden, so whichever one a test finds was shown by Introduction
            // itself.
            for (int i = 0; i < 3; ++i) engine::GameObject::Create("IntroScreen" + std::to_string(i), &screens.transform).SetActive(false);
            auto& object = engine::GameObject::Create("Introduction");
            object.AddComponent<engine::AudioSource>().SetVolume(0.2f);
            auto& intro = object.AddComponent<Introduction>();
            intro.screens = &screens.transform;
            // At 6 s this clip outlasts the 3.5 s hold, so the hold and not the clip's end sets
            // the second screen's time. The 1 s error clip is shorter than the 2 s narration and
            // does not lengthen the third screen.
            intro.dataLoading = SilentClip(6, "data_loading");
            intro.dataError = SilentClip(1, "data_error");
        });
        Open(SceneNames::Intro);
        intro = engine::GameObject::Find("Introduction")->GetComponent<Introduction>();
    }
    bool Shown(int screen) const { return engine::GameObject::Find("IntroScreen" + std::to_string(screen)) != nullptr; }
    // Belongs to the intro scene, so use it only while that scene is loaded.
    Introduction* intro = nullptr;
};

TEST_F(Intro, EachScreenWaitsForItsNarrationAndEffectThenHalfASecond) {
    OpenIntro();
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(NarratorClip(), "intro1");
    // Returns the simulated seconds until the condition holds. On a timeout the check fails but
    // the test continues with the time spent waiting.
    const auto secondsUntil = [&](const std::function<bool()>& shown) {
        const double from = engine::Time::time();
        EXPECT_TRUE(host.RunUntil(shown, 10));
        return engine::Time::time() - from;
    };
    // Narration of 2 s, noticed by a poll every 0.2 s, then 0.5 s.
    const double first = secondsUntil([&] { return Shown(1); });
    // In numbers, 2 + 0.5 gives at least 2.49 with the tolerance, and the poll adds up to 0.2,
    // giving at most 2.72.
    EXPECT_GE(first, narratorSeconds + Introduction::TrailSeconds - 0.01);
    EXPECT_LE(first, narratorSeconds + Introduction::PollSeconds + Introduction::TrailSeconds + 0.02);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(NarratorClip(), "intro2");
    // The second screen also holds until its 6 s effect has played 3.5 s.
    const double second = secondsUntil([&] { return Shown(2); });
    // Here 3.5 + 0.5 gives at least 3.99, and at most 4.22 with the poll.
    EXPECT_GE(second, Introduction::EffectHoldSeconds + Introduction::TrailSeconds - 0.01);
    EXPECT_LE(second, Introduction::EffectHoldSeconds + Introduction::PollSeconds + Introduction::TrailSeconds + 0.02);
    auto* effect = engine::GameObject::Find("Introduction")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(effect->clip->name, "data_error");
    // A stay of 4 s takes the volume from 0.2 to about 0.6.
    EXPECT_NEAR(effect->Volume(), 0.2f + 0.1f * second, 0.02f);  // raised by 0.1 per second while playing
    const double third = secondsUntil([&] { return Active() == SceneNames::LevelSelect; });
    EXPECT_GE(third, narratorSeconds + Introduction::TrailSeconds + SceneFlow::CoverSeconds - 0.01);
    EXPECT_LE(third, narratorSeconds + Introduction::PollSeconds + Introduction::TrailSeconds + SceneFlow::CoverSeconds + 0.05);
}

TEST_F(Intro, AClickMovesOnAtOnceAndTheEarlierAutomaticAdvanceThenDoesNothing) {
    OpenIntro();
    host.Advance(1);
    host.Click({960, 540});
    EXPECT_TRUE(Shown(1));
    // The counter runs one ahead of the visible screen's index: it is 2 while IntroScreen1 shows.
    EXPECT_EQ(intro->screenNumber, 2);
    // This reaches 1 + 1.7 = 2.7 s, past the first screen's own advance, due from 2.5 s. The
    // second screen's advance cannot come before 1 + 4 = 5 s, so a change here could only be the
    // stale one.
    host.Advance(1.7);  // the first screen's advance comes due now and must not skip screen 2
    EXPECT_TRUE(Shown(1));
    host.Click({960, 540});
    host.Click({960, 540});  // past the last screen: loads
    host.Click({960, 540});  // ignored while loading
    EXPECT_TRUE(intro->sceneIsLoading);
    EXPECT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelect; }, 1));
    host.Advance(0.5);
    EXPECT_EQ(builds[SceneNames::LevelSelect], 1);
}

class Bonus : public FlowTest {};

TEST_F(Bonus, TheBonusIntroSpeaksOncePerProgressAndIsSavedAtOnce) {
    DefineScene(SceneNames::LevelSelectWithBonuses, [] { engine::GameObject::Create("BonusIntro").AddComponent<BonusIntro>(); });
    Open(SceneNames::Home);
    FinishRegularLevels();
    GameData::SetOffenderAsSelected();
    host.world.Loader().LoadScene(SceneNames::LevelSelectWithBonuses);
    host.Step(2);
    EXPECT_EQ(NarratorClip(), "bonusIntro");
    // The flag is set while the line is still playing, so leaving the scene in the middle of it
    // does not bring the speech back.
    EXPECT_TRUE(GameData::WasBonusIntroPlayed());
    EXPECT_EQ(SaveFileText(),
              R"({"levelsAreFinished":[true,true,true,false],"offenderWasSelected":true,"bonusIntroWasPlayed":true})");

    host.world.Loader().LoadScene(SceneNames::LevelSelectWithBonuses);
    host.Step(2);
    EXPECT_EQ(NarratorClip(), "");

    // The reset also clears the finished levels, and the narrator still speaks, so the speech here
    // depends on the played flag and not on the levels.
    GameData::ResetGameData();
    host.world.Loader().LoadScene(SceneNames::LevelSelectWithBonuses);
    host.Step(2);
    EXPECT_EQ(NarratorClip(), "bonusIntro");
}

}  // namespace
