/*
 * Covers the screens around a level: the two selection scenes, the way back from a board and the
 * texts shown after success. The selection tests use the real scenes with eight levels, while the
 * board tests put the real leave flow into a small scene with a palette of a chosen size. The text
 * tests add single components to a canvas in the open scene. Where progress matters, it is set
 * after the manager has woken, and the scene or component then reads it to choose a look, a text
 * or the next scene.
 */
#include "FlowFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/board/ColorPalette.h"
#include "game/flow/CongratulationsText.h"
#include "game/flow/TypingScript.h"
#include "scenes/ColoringFlow.h"
#include "scenes/LevelSelectScenes.h"
#include "scenes/SceneKit.h"

namespace {

// The real level list has eight levels, two of them bonus levels.
class LevelButtons : public FlowTest {
protected:
    // The base SetUp registers the scene names. These calls only swap in the real builders, which
    // are looked up when a scene loads.
    void SetUp() override {
        FlowTest::SetUp();
        UseRealScene(SceneNames::LevelSelect, BuildLevelSelectScene);
        UseRealScene(SceneNames::LevelSelectWithBonuses, BuildLevelSelectWithBonusesScene);
    }
    // Scene 0 wakes the manager with the fixture's 4 levels, so Initialize has to come after it to
    // leave 8 levels, 2 of them bonus. The flag of level 1 is set on that new data, before the
    // selection scene is built from it.
    void OpenSelection(const char* scene) {
        host.world.Loader().LoadScene(0);
        host.Step();
        GameData::Initialize(8, 2);
        GameData::savedData->levelsAreFinished[1] = true;
        host.world.Loader().LoadScene(scene);
        host.Step(2);
    }
    // A tile looks finished when its first child is shown and the first child of its second child
    // is hidden. This relies on the child order made by the scene builder. A tile that is not in
    // the scene also gives false, so its presence needs a check of its own.
    bool LooksFinished(int level) const {
        auto* tile = engine::GameObject::Find("Level" + std::to_string(level));
        return tile && tile->transform.GetChild(0).gameObject.ActiveSelf() &&
               !tile->transform.GetChild(1).GetChild(0).gameObject.ActiveSelf();
    }
};

TEST_F(LevelButtons, TheRegularSelectionShowsTheRealStateAndTheBonusOneEveryRegularLevelFinished) {
    OpenSelection(SceneNames::LevelSelect);
    EXPECT_FALSE(LooksFinished(0));
    EXPECT_TRUE(LooksFinished(1));
    EXPECT_FALSE(ActiveObject("Level6"));
    // The saved data marks only level 1, yet tiles 0 and 5 look finished here as well, while bonus
    // level 6 keeps its real state.
    OpenSelection(SceneNames::LevelSelectWithBonuses);
    EXPECT_TRUE(LooksFinished(0));
    EXPECT_TRUE(LooksFinished(5));
    EXPECT_FALSE(LooksFinished(6));
}

TEST_F(LevelButtons, AClickWritesTheLevelAndOpensTheBoardOnceEvenOnADoubleTap) {
    OpenSelection(SceneNames::LevelSelectWithBonuses);
    host.Tap("Level6Button");
    host.Tap("Level6Button");
    // Checked before the board opens: the tap writes the level's values at once, so they are ready
    // when the colouring scene is built.
    EXPECT_TRUE(GameData::WasLevelAlreadyFinished());  // a bonus level always counts as played
    EXPECT_EQ(GameData::GetLastPlayedLevelId(), 6);
    EXPECT_EQ(GameData::GetCurrentImageName(), "bonus_zumi");
    EXPECT_EQ(GameData::GetBucketLeft(), 8);
    engine::Color background;
    // Asserted so that the comparison below does not run on a colour that was never parsed.
    ASSERT_TRUE(engine::Color::FromHex("#E6DDF7FF", background));
    EXPECT_EQ(GameData::GetBackgroundColor(), background);
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::Coloring; }, 2));
    host.Advance(1);
    EXPECT_EQ(builds[SceneNames::Coloring], 1);

    // Of the two regular levels tapped from here on, only level 1 is finished in the data, and the
    // answer follows that flag, unlike for the bonus level above.
    OpenSelection(SceneNames::LevelSelect);
    host.Tap("Level0Button");
    EXPECT_FALSE(GameData::WasLevelAlreadyFinished());
    OpenSelection(SceneNames::LevelSelect);
    host.Tap("Level1Button");
    EXPECT_TRUE(GameData::WasLevelAlreadyFinished());
}

// The colouring scene's story parts on a palette with squares still to paint, or none.
class LeaveLevel : public FlowTest {
protected:
    // Makes a board one row high with squaresLeft white pixels: 3 leaves three squares to paint,
    // and 0 leaves none, which counts as finished. The number is captured by value because the
    // builder runs later, when the scene loads.
    void OpenBoard(int squaresLeft) {
        DefineScene(SceneNames::Coloring, [squaresLeft] {
            SceneKit::AddEventSystem();
            SceneKit::AddTransitionCanvas();
            // The palette gets its board before AddLeaveLevelFlow receives a pointer to it further
            // down.
            auto& palette = engine::GameObject::Create(ColorPalette::ObjectName).AddComponent<ColorPalette>();
            palette.board = std::make_shared<BoardModel>(
                BoardModel::FromPixels(squaresLeft, 1, [](int, int) { return engine::Color::White(); }));
            engine::GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
            engine::Button& back = SceneKit::IconButton("BackButton", &canvas.transform, "icon_back", {-700, 380});
            AddLeaveLevelFlow(back.gameObject, &canvas.transform, &palette);
        });
        // Home is opened first so that savedData exists when the levels are set. With the offender
        // still open, the story's next scene is the suspect selection.
        Open(SceneNames::Home);
        FinishRegularLevels();  // all regular levels done, offender not picked
        host.world.Loader().LoadScene(SceneNames::Coloring);
        host.Step(2);
    }
};

TEST_F(LeaveLevel, BackOnAnUnfinishedBoardAsksAndCancelStopsThePromptAtOnce) {
    OpenBoard(3);
    host.Tap("BackButton");
    EXPECT_TRUE(ActiveObject("InLevelProgressDialog"));
    EXPECT_EQ(NarratorClip(), "pause_02");
    // Half of the 2 s prompt has passed by then, and the board must stay until a button answers
    // the question.
    host.Advance(1);
    EXPECT_EQ(Active(), SceneNames::Coloring);
    host.Tap("NoButton");
    EXPECT_FALSE(ActiveObject("InLevelProgressDialog"));
    EXPECT_EQ(NarratorClip(), "");
    // Stopping the prompt must leave the volume full, or the narrator's next line would be too
    // quiet.
    EXPECT_EQ(NarratorSource()->Volume(), 1.f);
}

TEST_F(LeaveLevel, ConfirmFollowsTheStoryAndADoubleTapLoadsOnce) {
    OpenBoard(3);
    host.Tap("BackButton");
    host.Tap("YesButton");
    host.Tap("YesButton");
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::OffenderSelect; }, 2));
    // Leaves time for a second load, which would show as a build count of 2.
    host.Advance(1);
    EXPECT_EQ(builds[SceneNames::OffenderSelect], 1);
}

TEST_F(LeaveLevel, BackOnAFinishedBoardLeavesAtOnceByTheStoryRule) {
    OpenBoard(0);
    // Set after the board was built, so reaching the bonus selection shows that the story rule is
    // applied at the tap and not when the scene is made.
    GameData::SetOffenderAsSelected();
    host.Tap("BackButton");
    EXPECT_FALSE(ActiveObject("InLevelProgressDialog"));
    ASSERT_TRUE(host.RunUntil([&] { return Active() == SceneNames::LevelSelectWithBonuses; }, 2));
}

class SuccessText : public FlowTest {};

// Out of three regular levels, one finished gives the first-suspect text and three give the last.
// Two keeps the text the label was made with, and only the spoken line changes.
TEST_F(SuccessText, NamesTheFirstAFurtherOrTheLastSuspect) {
    struct Case {
        int finished;
        std::string text, line;
    };
    Open(SceneNames::Home);
    for (const Case& c : {Case{1, CongratulationsText::FirstText, "firstSuspectIdentified"},
                          Case{2, "scene text", "nextSuspectIdentified"},
                          Case{3, CongratulationsText::LastText, "lastSuspectIdentified"}}) {
        // Starts the count from zero in each pass. The flags are set before the component is
        // added, since it chooses its text from them.
        GameData::ResetGameData();
        for (int i = 0; i < c.finished; ++i) GameData::savedData->levelsAreFinished[i] = true;
        engine::GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
        engine::GameObject& label = SceneKit::Label("Congratulations", &canvas.transform, "scene text", 40, {400, 200});
        label.AddComponent<CongratulationsText>();
        host.Step();
        EXPECT_EQ(label.GetComponent<engine::Text>()->text, c.text);
        EXPECT_EQ(NarratorClip(), c.line);
        // The destroy and the step after it clear the old canvas away before the next pass makes
        // one of the same name.
        engine::GameObject::Destroy(&canvas);
        host.Step();
    }
}

// One finished level out of one is both the first and the last, and the first-suspect text takes
// precedence.
TEST_F(SuccessText, OneRegularLevelInAllGivesTheFirstSuspectText) {
    Open(SceneNames::Home);
    GameData::Initialize(1, 0);
    GameData::savedData->levelsAreFinished[0] = true;
    engine::GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    engine::GameObject& label = SceneKit::Label("Congratulations", &canvas.transform, "", 40, {400, 200});
    label.AddComponent<CongratulationsText>();
    host.Step();
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, CongratulationsText::FirstText);
}

TEST_F(SuccessText, TheTypewriterRevealsWholeLettersInPlaceThenShowsTheNextText) {
    Open(SceneNames::Home);
    engine::GameObject& canvas = SceneKit::AddScreenCanvas("Canvas");
    engine::GameObject& next = SceneKit::Label("Next", &canvas.transform, "", 40, {400, 100});
    // Hidden from the start, so its later appearance is the work of TypingScript.
    next.SetActive(false);
    engine::GameObject& label = SceneKit::Label("Typed", &canvas.transform, "Já", 40, {400, 100});
    auto& typing = label.AddComponent<TypingScript>();
    typing.pauseTime = 0.1f;
    typing.pauseBetweenTwoTexts = 0.5f;
    typing.nextText = &next;
    host.Step();
    auto& shown = *label.GetComponent<engine::Text>();
    EXPECT_EQ(shown.text, "Já");  // laid out whole from the start: nothing moves as it types
    EXPECT_EQ(shown.visibleCharacters, 1u);
    host.Advance(0.1);
    EXPECT_EQ(shown.visibleCharacters, 2u);  // "á" is one letter of two bytes
    host.Advance(0.1);
    // No value means no limit: once both letters are out, the text is shown whole without a count.
    EXPECT_FALSE(shown.visibleCharacters.Get().has_value());
    // Typing ended at 0.2 s and the pause lasts 0.5 s, so the next text is due at 0.7 s: still
    // hidden at 0.65 s and shown at 0.75 s.
    host.Advance(0.45);
    EXPECT_FALSE(next.ActiveSelf());
    host.Advance(0.1);
    EXPECT_TRUE(next.ActiveSelf());
}

}  // namespace
