/*
 * Checks where the story leads next and how the delayed scene load behaves. The first test sets
 * GameData by hand and asks SceneFlow for its answers. The others put a Leaver into a scene, start
 * the load from it, and watch the active scene and the build counts.
 */
#include "FlowFixture.h"

namespace {

using Flow = FlowTest;

// Owns the load coroutine from inside the scene being left, so the asker disappears together with
// that scene.
class Leaver : public engine::Behaviour {
public:
    void Leave(const std::string& scene) { StartCoroutine(SceneFlow::LoadNextSceneAsync(scene)); }
};

TEST_F(Flow, TheStoryGoesOnToTheLevelsThenTheSuspectsThenTheBonusLevels) {
    Open(SceneNames::Home);
    struct Case {
        int finished;
        bool offender;
        std::string story, newGame;
    };
    // The row with two finished levels and the offender flag set shows that the flag counts for
    // nothing until three levels are finished. The two destinations differ only before that point.
    for (const Case& c : {Case{0, false, SceneNames::LevelSelect, SceneNames::Intro},
                          Case{2, true, SceneNames::LevelSelect, SceneNames::Intro},
                          Case{3, false, SceneNames::OffenderSelect, SceneNames::OffenderSelect},
                          Case{3, true, SceneNames::LevelSelectWithBonuses, SceneNames::LevelSelectWithBonuses}}) {
        GameData::ResetGameData();
        for (int i = 0; i < c.finished; ++i) GameData::savedData->levelsAreFinished[i] = true;
        GameData::SetOffenderSelectedValue(c.offender);
        EXPECT_EQ(SceneFlow::StoryDestinationScene(), c.story) << c.finished << c.offender;
        EXPECT_EQ(SceneFlow::NewGameScene(), c.newGame) << c.finished << c.offender;
    }
}

TEST_F(Flow, TheLoadBeginsExactlyAfterTheCoverTimeAndASecondRequestIsIgnored) {
    DefineScene(SceneNames::Home, [] { engine::GameObject::Create("Leaver").AddComponent<Leaver>(); });
    Open(SceneNames::Home);
    auto* leaver = engine::GameObject::Find("Leaver")->GetComponent<Leaver>();
    const double start = engine::Time::time();
    leaver->Leave(SceneNames::LevelSelect);
    host.Advance(0.1);
    leaver->Leave(SceneNames::LevelSelect);  // a double tap
    leaver->Leave(SceneNames::Intro);
    EXPECT_TRUE(SceneFlow::IsLoading());
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelect; }, 2));
    // The load was asked for once 0.35 s had passed and activates on the frame after.
    const double activated = engine::Time::time();
    // With a step of 0.02 s, for example, the expected time is 0.35 + 0.02 = 0.37 s, give or take
    // 0.03 s.
    EXPECT_NEAR(activated - start, SceneFlow::CoverSeconds + host.StepSeconds(), 1.5 * host.StepSeconds());
    // Gives a second load time to show up in the build counts, had one of the repeated requests
    // been kept.
    host.Advance(1);
    EXPECT_EQ(builds[SceneNames::LevelSelect], 1);
    EXPECT_EQ(builds[SceneNames::Intro], 0);
    EXPECT_FALSE(SceneFlow::IsLoading());
}

TEST_F(Flow, ALoadIsPossibleAgainOnceTheSceneThatAskedIsGone) {
    DefineScene(SceneNames::Home, [] { engine::GameObject::Create("Leaver").AddComponent<Leaver>(); });
    DefineScene(SceneNames::LevelSelect, [] { engine::GameObject::Create("Leaver").AddComponent<Leaver>(); });
    Open(SceneNames::Home);
    engine::GameObject::Find("Leaver")->GetComponent<Leaver>()->Leave(SceneNames::LevelSelect);
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelect; }, 2));
    host.Step();
    engine::GameObject::Find("Leaver")->GetComponent<Leaver>()->Leave(SceneNames::Home);
    // The first build of Home came from Open, so a count of 2 proves that the scene was built anew
    // on the way back.
    EXPECT_TRUE(host.RunUntil([&] { return Active() == SceneNames::Home && builds[SceneNames::Home] == 2; }, 2));
}

}  // namespace
