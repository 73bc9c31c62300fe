/*
 * Runs the real home scene against save files of different progress and checks which buttons it
 * offers and where they lead. A test puts the save file in place first and then opens the scene
 * through the fixture, so the manager has the progress before Home is built. The outcome of a tap
 * is read from the active scene, the narrator and the save file. The last test makes a host of its
 * own for each stage of the story.
 */
#include "FlowFixture.h"

#include "scenes/HomeScene.h"

namespace {

class Home : public FlowTest {
protected:
    // An empty argument leaves the folder without a save file, as on a first start. The file and
    // the scene builder must both be in place before Open, which wakes the manager and builds
    // Home.
    void OpenHome(const std::string& saveFile = "") {
        if (!saveFile.empty()) WriteSaveFile(saveFile);
        UseRealScene(SceneNames::Home, BuildHomeScene);
        Open(SceneNames::Home);
        host.Step(2);
    }
    // Needs an open scene that holds the button sounds, since the result of the lookup is used
    // unchecked.
    bool ButtonSounding() const {
        auto* source = engine::GameObject::Find(ButtonAudio::ObjectName)->GetComponent<engine::AudioSource>();
        return source->IsPlaying();
    }
};

// The four flags match kLevels. The bonus intro counts as played so that a new game has a second
// flag to clear.
constexpr const char* kOneLevelDone =
    R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":true})";

TEST_F(Home, WithoutASaveFileOnlyNewGameShowsAndADoubleTapLoadsTheIntroOnce) {
    // Made before the scene opens, because both expected messages are logged while it does.
    engine::LogCapture capture;
    OpenHome();
    EXPECT_TRUE(ActiveObject("NewGameButton1"));
    EXPECT_FALSE(ActiveObject("ContinueButton"));
    EXPECT_FALSE(ActiveObject("LoginWarning"));
    EXPECT_TRUE(capture.Contains("Saved state je: False"));
    EXPECT_TRUE(capture.Contains("Uzivatel NENI prihlasen"));
    host.Tap("NewGameButton1");
    host.Tap("NewGameButton1");
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::Intro; }, 2));
    // Gives a second load time to happen, which would raise the build count to 2.
    host.Advance(1);
    EXPECT_EQ(builds[SceneNames::Intro], 1);
    EXPECT_FALSE(ActiveObject("ProgressDialog"));  // no progress to lose: no question
}

TEST_F(Home, ASavedGameOffersContinueAndAsksBeforeANewGame) {
    OpenHome(kOneLevelDone);
    EXPECT_TRUE(ActiveObject("ContinueButton"));
    EXPECT_TRUE(ActiveObject("NewGameButton2"));
    EXPECT_FALSE(ActiveObject("NewGameButton1"));
    EXPECT_TRUE(GameData::IsLevelFinished(0));

    host.Tap("NewGameButton2");
    EXPECT_TRUE(ActiveObject("ProgressDialog"));
    EXPECT_EQ(NarratorClip(), "pause_01");
    // Lets the click sound of the previous tap run out, so that a sound heard after the next tap
    // could only come from the covered button.
    host.Advance(0.3);
    host.Tap("ContinueButton");  // under the dialog: nothing happens at all
    EXPECT_FALSE(ButtonSounding());
    host.Tap("NoButton");
    EXPECT_FALSE(ActiveObject("ProgressDialog"));
    EXPECT_EQ(NarratorClip(), "");  // the prompt stops at once

    host.Tap("NewGameButton2");
    host.Tap("YesButton");
    EXPECT_EQ(NarratorClip(), "");
    // Checked before the scene changes: the confirmed new game has already been written, turning
    // level 0 and the bonus intro flag from true to false.
    EXPECT_EQ(SaveFileText(),
              R"({"levelsAreFinished":[false,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::Intro; }, 2));
}

TEST_F(Home, ContinueFollowsTheStory) {
    struct Case {
        const char* file;
        const char* scene;
    };
    // With three regular levels, one finished leads to the level selection, three without an
    // offender lead to the suspects, and three with an offender lead to the bonus selection. The
    // last file has only three flags for four levels, and Continue must still work with it.
    for (const Case c : {Case{kOneLevelDone, SceneNames::LevelSelect},
                         Case{R"({"levelsAreFinished":[true,true,true,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})",
                              SceneNames::OffenderSelect},
                         Case{R"({"levelsAreFinished":[true,true,true],"offenderWasSelected":true,"bonusIntroWasPlayed":false})",
                              SceneNames::LevelSelectWithBonuses}}) {
        GameData::ResetForTests();
        // Each case gets its own world, so a manager kept from the case before cannot carry over.
        // The save folder is shared, and WriteSaveFile replaces the earlier file.
        engine::TestHost fresh({1920, 1080}, 1.0 / 60);
        WriteSaveFile(c.file);
        fresh.world.Loader().AddSceneToBuild("0 Opening", [](engine::Scene&) {
            auto& manager = engine::GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
            manager.levelCount = kLevels;
            manager.bonusLevels = kBonus;
        });
        fresh.world.Loader().AddSceneToBuild(SceneNames::Home, BuildHomeScene);
        // Empty scenes are enough, since only the name of the active scene is compared.
        for (const char* name : {SceneNames::LevelSelect, SceneNames::OffenderSelect, SceneNames::LevelSelectWithBonuses})
            fresh.world.Loader().AddSceneToBuild(name, [](engine::Scene&) {});
        fresh.world.Loader().LoadScene(0);
        fresh.Step();
        fresh.world.Loader().LoadScene(SceneNames::Home);
        fresh.Step(3);
        fresh.Tap("ContinueButton");
        EXPECT_TRUE(fresh.RunUntil([&] { return Active() == c.scene; }, 2)) << c.scene;
    }
}

}  // namespace
