// A half-painted level kept across leaving, a restart and a changed image.
#include "BoardFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/board/ToolPalette.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"

namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

class KeepTest : public BoardTest {
protected:
    // Column 0 from the bottom: G G R; column 1: B R B; column 2: R R R. The red at (0, 2) is apart.
    void WriteHalf() { WriteLevel("half", {{"RBR", "GRR", "GBR"}, {{'R', Red}, {'G', Green}, {'B', Blue}}}); }
    void Leave() {
        host.world.Loader().LoadScene("2 LevelSelect");
        host.Step();
    }
    ToolPalette& Tools() { return *engine::GameObject::Find(ToolPalette::ObjectName)->GetComponent<ToolPalette>(); }
    bool ButtonShown(int id) { return Palette().transform.GetChild(static_cast<size_t>(id)).gameObject.ActiveSelf(); }
};

TEST_F(KeepTest, LeavingKeepsThePaintedSquaresAndBucketsAndOpeningAgainShowsThem) {
    AddSaveManager(4, 0);
    WriteHalf();
    OpenAndBuild("half", 1, 3);
    const int green = SquareAt(0, 0)->expectedColorId;
    Select(green);
    ClickSquare(0, 0);
    ClickSquare(0, 1);  // green is done
    const int red = SquareAt(2, 2)->expectedColorId;
    Select(red);
    Tools().ActivateSelectedTool(1);
    ClickSquare(2, 0);  // a bucket: 2 left
    host.Advance(0.5);
    const int redLeft = Palette().board->Rest(red);
    ASSERT_EQ(redLeft, 1);  // the fill does not reach (0, 2)
    Leave();

    // The file keeps its keys as they were and adds the half-painted level after them.
    std::string text = SaveFileText();
    EXPECT_EQ(text.rfind(R"({"levelsAreFinished":[false,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false,"levelsInProgress":[{"level":1,"image":"half",)", 0), 0u) << text;

    OpenAndBuild("half", 1, 3);
    EXPECT_TRUE(SquareAt(0, 0)->IsColored());
    EXPECT_EQ(Shown(*SquareAt(0, 0)), Green);
    EXPECT_FALSE(SquareAt(0, 0)->number->ActiveSelf());
    EXPECT_FALSE(SquareAt(1, 0)->IsColored());  // blue
    EXPECT_EQ(Palette().board->Rest(green), 0);
    EXPECT_EQ(Palette().board->Rest(red), redLeft);
    EXPECT_FALSE(ButtonShown(green));  // its colour is done: no button, and the selection is elsewhere
    EXPECT_NE(Palette().selectedColorId, green);
    EXPECT_EQ(Palette().bucketLeft, 2);
    EXPECT_EQ(Tools().bucketLeftText->text, "2");

    // A restart reads it back from the file.
    Leave();
    GameData::ResetForTests();
    GameData::Initialize(4, 0);
    ASSERT_TRUE(GameDataManager::Instance()->ReadDataFromFile());
    OpenAndBuild("half", 1, 3);
    EXPECT_TRUE(SquareAt(0, 1)->IsColored());
    EXPECT_EQ(Palette().board->Rest(red), redLeft);

    // Finishing the level forgets it.
    PaintAll();
    EXPECT_TRUE(GameData::IsLevelFinished(1));
    EXPECT_EQ(GameData::LevelInProgressOf(1), nullptr);
    EXPECT_EQ(SaveFileText().find("levelsInProgress"), std::string::npos);
}

TEST_F(KeepTest, ACheckpointFollowsAStrokeAndAChangedImageStartsThatLevelAfresh) {
    AddSaveManager(4, 0);
    WriteHalf();
    OpenAndBuild("half", 2);
    Select(SquareAt(2, 2)->expectedColorId);
    ClickSquare(2, 2);
    host.Advance(0.5);
    EXPECT_EQ(SaveFileText().find("levelsInProgress"), std::string::npos);
    host.Advance(0.6);  // a second after the stroke, without leaving: a closed tab loses nothing
    EXPECT_NE(SaveFileText().find(R"("level":2)"), std::string::npos);
    // Another level's half-painted picture stays apart.
    GameData::KeepLevelInProgress({3, "other", "0123456789abcdef", "8", 1});
    Leave();

    // A new version of the game brings another picture under the same name.
    WriteLevel("half", {{"RBB", "GRR", "GBR"}, {{'R', Red}, {'G', Green}, {'B', Blue}}});
    engine::Resources::ClearCache();
    OpenAndBuild("half", 2);
    for (Square* square : Squares()) EXPECT_FALSE(square->IsColored());
    EXPECT_EQ(GameData::LevelInProgressOf(2), nullptr);
    EXPECT_TRUE(log.AnyContains("no longer matches its image"));
    ASSERT_NE(GameData::LevelInProgressOf(3), nullptr);
}

TEST(KeptRecord, AnOlderFileLoadsAndAMergeKeepsUnfinishedHalfPaintedLevels) {
    GameData::ResetForTests();
    GameData::Initialize(3, 0);
    EXPECT_TRUE(GameData::LoadSavableDataFromJsonString(R"({"levelsAreFinished":[true,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})"));
    EXPECT_TRUE(GameData::IsLevelFinished(0));
    EXPECT_TRUE(GameData::LoadSavableDataFromJsonString(
        R"({"levelsAreFinished":[false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false,)"
        R"("levelsInProgress":[{"level":0,"image":"a","board":"x","painted":"8","bucketLeft":1},)"
        R"({"level":2,"image":"c","board":"y","painted":"c","bucketLeft":0},{"level":9,"image":"z"}]})"));
    EXPECT_EQ(GameData::LevelInProgressOf(0), nullptr);  // finished here already
    ASSERT_NE(GameData::LevelInProgressOf(2), nullptr);
    EXPECT_EQ(GameData::LevelInProgressOf(2)->painted, "c");
    EXPECT_EQ(GameData::LevelInProgressOf(9), nullptr);  // no such level
    GameData::ResetGameData();
    EXPECT_EQ(GameData::LevelInProgressOf(2), nullptr);
    GameData::ResetForTests();
}

}  // namespace
