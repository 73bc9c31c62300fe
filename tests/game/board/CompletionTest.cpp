// The end of a level: completion, the save, the camera glide, the reveal and leaving.
#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/DirectLevel.h"
#include "game/board/GridDisappear.h"
#include "game/progress/GameData.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1};

GridDisappear& Reveal() {
    return *engine::GameObject::Find(ImageGridGenerator::ObjectName)->GetComponent<GridDisappear>();
}

// The dialog's root is found by name and its first child tells whether it shows. A scene without
// the dialog counts as not shown rather than failing.
bool SuccessDialogShown() {
    engine::GameObject* dialog = engine::GameObject::Find(GridDisappear::SuccessDialogName);
    return dialog && dialog->transform.GetChild(0).gameObject.ActiveSelf();
}

TEST_F(BoardTest, CompletingLevelZeroSavesGlidesAndRevealsTheIllustration) {
    AddSaveManager(4, 0);
    WriteLevel("done", {{"RG", "RG"}, {{'R', Red}, {'G', Green}}});
    WriteIllustration("done");
    OpenAndBuild("done", 0);
    engine::Camera& camera = *engine::Camera::Main();
    // Puts the camera away from its final view, at (3, 3) with size 4, so the checks after the
    // glide prove that it really moved.
    camera.orthographicSize = 4;
    camera.transform.localPosition = {3, 3, -10};
    PaintAll();
    EXPECT_TRUE(log.Contains("Heureka! Vsechny ctverecky byly obarveny!"));
    EXPECT_TRUE(GameData::IsLevelFinished(0));
    // Read straight after painting, before any glide or reveal, so the save must not depend on the
    // player staying to the end.
    EXPECT_EQ(SaveFileText(),
              R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    EXPECT_FLOAT_EQ(engine::GameObject::Find("UI_PaintingCanvas")->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_TRUE(Camera().isEnding);

    // The glide: dragging does nothing, and after a second the whole board is framed.
    host.Drag({900, 500}, {1200, 500}, 5);
    host.Advance(0.4);
    EXPECT_FALSE(log.Contains("Hura! Konec levelu"));
    ASSERT_TRUE(host.RunUntil([&] { return !Camera().isEnding; }, 1));
    EXPECT_NEAR(host.world.Clock().Time(), 0, 100);
    EXPECT_TRUE(log.Contains("Hura! Konec levelu"));
    // Square centres lie at 0 and 1, so the middle of two columns is 0.5. The orthographic size is
    // half the visible height, so two rows give 1.
    EXPECT_NEAR(camera.transform.Position().x, 0.5f, 0.05f);
    EXPECT_NEAR(camera.orthographicSize, 1, 0.05f);

    // The reveal: squares go, the illustration shows, then the success dialog of a first finish.
    GridDisappear& reveal = Reveal();
    EXPECT_TRUE(reveal.ilustration->ActiveSelf());
    host.Click({960, 540});  // during the reveal: nothing
    EXPECT_FALSE(reveal.sceneIsLoading);
    ASSERT_TRUE(host.RunUntil([&] { return reveal.isFinished; }, 4));
    // The squares are only deactivated, not destroyed, so they can still be listed here.
    for (Square* square : Squares()) EXPECT_FALSE(square->gameObject.ActiveSelf());
    EXPECT_TRUE(SuccessDialogShown());
    EXPECT_FALSE(log.AnyContains("Contest form"));
}

TEST_F(BoardTest, TheMaskWidensColumnByColumnAheadOfTheVanishedPart) {
    WriteLevel("twelve", {{std::string(12, 'R')}, {{'R', Red}}});
    WriteIllustration("twelve");
    OpenAndBuild("twelve");
    // Starts the reveal directly, without painting or the camera glide, so the pauses are timed
    // from this call.
    Reveal().Disappear();
    engine::Transform& mask = Reveal().ilustration->transform;
    // Twelve columns share the 1080-pixel illustration: 1080 / 12 = 90 pixels each.
    EXPECT_FLOAT_EQ(Reveal().ilustrationColumn, 90);
    EXPECT_FALSE(Squares()[0]->gameObject.ActiveSelf());
    EXPECT_TRUE(Squares()[1]->gameObject.ActiveSelf());
    host.Advance(0.23);  // the first pause of 0.225 s
    // Two columns have vanished and the mask is three wide, 3 × 90 = 270, so the picture is
    // already open behind the next column to go.
    EXPECT_FLOAT_EQ(mask.sizeDelta->x, 270);
    // The mask grows around its centre, so it must shift as it widens to hold its left edge: -453
    // - 270 / 2 = -588.
    EXPECT_FLOAT_EQ(mask.localPosition->x, -453);
    EXPECT_FALSE(Squares()[1]->gameObject.ActiveSelf());
    EXPECT_TRUE(Squares()[2]->gameObject.ActiveSelf());
    ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 3));
    // Twelve columns plus the one the mask keeps ahead.
    EXPECT_FLOAT_EQ(mask.sizeDelta->x, 90 * 13);
}

TEST_F(BoardTest, EmptyColumnsOnTheRightStillOpenTheWholePicture) {
    // Four of the twelve columns hold no squares at all. At 90 pixels a column, a mask ending two
    // past the last filled one would stop at 900 of the 1080 pixels.
    WriteLevel("leftish", {{"RRRRRRRR....", "RRRRRR......"}, {{'R', Red}}});
    WriteIllustration("leftish");
    OpenAndBuild("leftish");
    Reveal().Disappear();
    ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 4));
    engine::Transform& mask = Reveal().ilustration->transform;
    EXPECT_GE(mask.sizeDelta->x, 1080);  // the whole illustration, not 8 + 2 columns of it
    EXPECT_FLOAT_EQ(mask.localPosition->x - mask.sizeDelta->x / 2, -588);  // from the same left edge
}

TEST_F(BoardTest, TheContestFormComesOnlyWithTheThirdFirstFinish) {
    // The field offered says whether the contest form is requested on leaving, and dialog whether
    // the success dialog appears.
    struct Case {
        std::vector<int> finishedBefore;
        int level;
        bool offered;
        bool dialog;
    };
    // Finishing level 2 after 0 and 1 is the third first finish, so both come. Level 3 after three
    // others is the fourth, so only the dialog comes. Level 1 was finished before, so replaying it
    // brings neither.
    for (Case c : {Case{{0, 1}, 2, true, true}, Case{{0, 1, 2}, 3, false, true}, Case{{0, 1, 2}, 1, false, false}}) {
        SCOPED_TRACE(c.level);
        GameData::Initialize(6, 1);
        for (int level : c.finishedBefore) GameData::SetLevelFinishedToValue(level, true);
        // Without this, the form requested in the first case would still be in the log and fail
        // the later ones.
        log.Clear();
        WriteLevel("one", {{"R"}, {{'R', Red}}});
        OpenAndBuild("one", c.level);
        PaintAll();
        ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 5));  // no illustration: ends at once
        EXPECT_EQ(SuccessDialogShown(), c.dialog);
        host.Click({960, 540});
        EXPECT_TRUE(Reveal().sceneIsLoading);
        host.Click({960, 540});  // while loading: no second load, no second form
        EXPECT_EQ(log.AnyContains("Contest form requested"), c.offered);
        // AnyContains shows only that the line occurs, so the lines are counted to catch a second
        // form from the second click.
        int forms = 0;
        for (const std::string& line : log.Texts()) forms += line == "Contest form requested" ? 1 : 0;
        EXPECT_LE(forms, 1);
        host.Advance(0.5);
        EXPECT_EQ(ActiveScene(), "2 LevelSelect");
        EXPECT_EQ(loads["2 LevelSelect"], 1);
        // The load counts add up across cases, so they are emptied for the next one to expect
        // exactly one load again.
        loads.clear();
    }
}

TEST_F(BoardTest, AfterTheLastRegularLevelThePressLeadsToTheSuspects) {
    GameData::Initialize(3, 1);
    // With levels 0 and 1 finished, completing level 2 sends the press to the suspects instead of
    // back to the level select.
    GameData::SetLevelFinishedToValue(0, true);
    GameData::SetLevelFinishedToValue(1, true);
    WriteLevel("last", {{"R"}, {{'R', Red}}});
    OpenAndBuild("last", 2);
    PaintAll();
    ASSERT_TRUE(host.RunUntil([&] { return Reveal().isFinished; }, 5));
    host.Click({960, 540});
    host.Advance(0.5);
    EXPECT_EQ(ActiveScene(), "4 OffenderSelect");
}

TEST_F(BoardTest, ALevelOpenedDirectlyIsPlayableAndLeavesTheSaveFileAlone) {
    // A save manager is present on purpose: the missing file at the end then shows that a directly
    // opened level is not saved, not that nothing could save it.
    AddSaveManager(4, 0);
    LevelPicture picture{{"RG"}, {{'R', Red}, {'G', Green}}};
    WriteLevel("outside", picture);
    const std::string path = (assets->Path() / "Images" / "outside.png").string();
    const std::string moved = (data->Path() / "outside.png").string();
    // Moving the picture out of the Images folder means that only the given path can lead to it.
    std::filesystem::rename(path, moved);
    ASSERT_TRUE(OpenLevelDirectly({moved, Color::White(), {0.2f, 0.2f, 0.2f, 1}, 1}));
    // Both refused calls come after the accepted one, and the scene below must still open the
    // accepted picture with its two squares and one bucket.
    EXPECT_FALSE(OpenLevelDirectly({moved + ".missing"}));
    EXPECT_FALSE(OpenLevelDirectly({PD_TEST_DATA_DIR "/four-colours.jpg"}));
    EXPECT_TRUE(log.AnyContains("four-colours.jpg cannot be used: it is not a PNG"));
    host.world.Loader().LoadScene("3 Coloring");
    host.Step();
    // Squares appear column by column, so the palette is ready only some time after the scene has
    // loaded.
    ASSERT_TRUE(host.RunUntil([&] { return Palette().isInitialized; }, 4));
    EXPECT_EQ(Squares().size(), 2u);
    EXPECT_EQ(Palette().bucketLeft, 1);
    PaintAll();
    EXPECT_TRUE(log.Contains("Heureka! Vsechny ctverecky byly obarveny!"));
    EXPECT_FALSE(std::filesystem::exists(data->Path() / "pixelArt_gamedata.json"));
}

}  // namespace
