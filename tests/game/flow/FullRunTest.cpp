// The real build list on the headless host, played as a child would, from the jingle to a bonus
// level; each level is finished through the hidden test panel.
#include <gtest/gtest.h>

#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/ScenarioRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "scenes/BuildList.h"
#include "support/TempFolder.h"

namespace {

// Returns the script lines that play one level, counted from 0, from its button to the scene named
// in backTo. The letters T, O, G, R, U bring up the hidden panel, whose EndLevelButton completes
// the board. The caller passes backTo because the story decides where a finished level leads. The
// name goes inside quotes because scene names contain a space.
std::string FinishLevelThroughTestPanel(int level, const std::string& backTo) {
    return "tap Level" + std::to_string(level) + "Button\n" +
           "wait-scene \"3 Coloring\" 3\n"
           "wait 3.5\n"
           "key T\nkey O\nkey G\nkey R\nkey U\n"
           "wait-active TestPanel 1\n"
           "tap EndLevelButton\n"
           "key T\n"
           "wait 7\n"
           "click 960 700\n"
           "wait-scene \"" + backTo + "\" 5\n"
           "wait 0.6\n";
}

// Levels 0 to 5 are the regular ones: the first five lead back to the level selection, and the
// sixth leads to the suspects instead. A wrong pick shows the failure dialog and stays in the
// scene, while the right one opens the bonus selection, where level 6 is played.
TEST(FullRun, FromTheJingleToTheBonusLevelsWithoutANetwork) {
    engine::Log::SetConsoleEnabled(false);
    GameData::ResetForTests();
    TempFolder folder;
    engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    {
        // The inner block destroys the host before Services is reset and before the temp folder
        // goes, since both outlive this scope.
        engine::TestHost host;
        RegisterGameScenes(host.world);
        host.world.Loader().LoadScene(0);
        std::string script =
            "wait 0.5\n"
            "click 960 540\n"
            "wait-scene \"1 Home\" 3\n"
            "expect-active NewGameButton1\n"
            "expect-inactive ContinueButton\n"
            "wait 0.6\n"
            "tap NewGameButton1\n"
            "wait-scene \"2 Intro\" 3\n"
            "wait 1\nclick 960 540\nwait 0.5\nclick 960 540\nwait 0.5\nclick 960 540\n"
            "wait-scene \"2 LevelSelect\" 3\n"
            "wait 0.6\n";
        for (int level = 0; level < 5; ++level) script += FinishLevelThroughTestPanel(level, "2 LevelSelect");
        script += FinishLevelThroughTestPanel(5, "4 OffenderSelect");
        script +=
            "tap SuspectButton_zajic\n"
            "wait-active FailureDialog 1\n"
            "wait 12\n"
            "expect-inactive FailureDialog\n"
            "expect-scene \"4 OffenderSelect\"\n"
            "tap SuspectButton_liska\n"
            "wait-active SuccessDialog 2\n"
            "wait-scene \"5 LevelSelectWithBonuses\" 20\n"
            "wait 0.6\n";
        script += FinishLevelThroughTestPanel(6, "5 LevelSelectWithBonuses");
        engine::ScenarioRunner runner(host);
        // The runner's failure text is streamed into the message, so a broken run names its cause
        // and not just a false result.
        EXPECT_TRUE(runner.RunText(script, "full run")) << runner.Failure();
        // Levels 0 to 6 were played, so seven of the eight flags are true and bonus level 7 stays
        // false. Reading the file and not GameData shows that the progress reached the disk.
        EXPECT_EQ(engine::Services::Data().ReadText(GameDataManager::SaveFileName).value_or(""),
                  R"({"levelsAreFinished":[true,true,true,true,true,true,true,false],"offenderWasSelected":true,"bonusIntroWasPlayed":true})");
    }
    engine::Services::Reset();
    GameData::ResetForTests();
}

// Starts each test one step into the real opening scene, with a new save folder and no progress.
// The scenes come from the game's own build list, so nothing here is a marker scene.
class RealOpening : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        GameData::ResetForTests();
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::Resources::SetRoot(PD_ASSETS_DIR);
        RegisterGameScenes(host.world);
        host.world.Loader().LoadScene(0);
        host.Step();
    }
    void TearDown() override {
        engine::Services::Reset();
        GameData::ResetForTests();
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name; }
    bool Shown(const char* name) const { return engine::GameObject::Find(name) != nullptr; }
    TempFolder folder;
    engine::TestHost host;
};

// No input is sent, so the change of scene has to come from the jingle's end. The lower time bound
// rules out an early skip and the limit of 5 rules out a hang. The save manager must still be
// there once Home has replaced the opening.
TEST_F(RealOpening, TheJingleEndsByItselfAndTheHomeScreenFollows) {
    ASSERT_NE(Orvane::Core::Tamble::Instance(), nullptr);
    EXPECT_NE(Orvane::Core::Tamble::Config(), nullptr);
    EXPECT_TRUE(host.RunUntil([&] { return Active() == "1 Home"; }, 5));
    EXPECT_GE(engine::Time::time(), 3.2);  // the jingle's length
    EXPECT_NE(engine::GameObject::Find(GameDataManager::ObjectName), nullptr);
}

TEST_F(RealOpening, TheTestPanelSetsSingleLevelsAndTheOffenderAndEndsOnlyABoard) {
    host.KeyPress(engine::Key::Space);
    // The limit of 1 second lies well below the jingle's 3.2, so Home can only arrive in time if
    // Space cut the opening short.
    ASSERT_TRUE(host.RunUntil([&] { return Active() == "1 Home"; }, 1));
    for (engine::Key key : {engine::Key::T, engine::Key::O, engine::Key::G, engine::Key::R, engine::Key::U})
        host.KeyPress(key);
    ASSERT_TRUE(Shown("TestPanel"));
    // Levels are counted from 0, so this sets the third flag and leaves the others alone.
    host.Tap("Level2");
    EXPECT_EQ(GameData::SavedDataAsJson(),
              R"({"levelsAreFinished":[false,false,true,false,false,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    host.Tap("OffenderToggle");
    EXPECT_TRUE(GameData::IsOffenderSelected());
    // Created after the earlier taps, so it holds only what the next one logs. The absent word and
    // the unchanged scene together show that the tap had no effect.
    engine::LogCapture capture;
    host.Tap("EndLevelButton");  // not a board: nothing
    EXPECT_FALSE(capture.AnyContains("Heureka"));
    EXPECT_EQ(Active(), "1 Home");
}
}  // namespace
