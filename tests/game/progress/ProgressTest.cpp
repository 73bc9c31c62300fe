// The progress model's rules and the save file on a real data folder.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "support/TempFolder.h"

namespace {

using engine::LogCapture;

// Checks the static progress model by itself and then together with the manager that keeps it in a
// save file. Progress goes from the setters into the model, out as one compact JSON record, and
// back in through a merge that adds finished levels but does not clear them. Because of that
// merge, tests call GameData::Initialize before a read whose result must come from the file alone.
// The model is shared by the whole process, so both fixtures reset it before and after each test.
class ProgressModel : public ::testing::Test {
protected:
    void SetUp() override { GameData::ResetForTests(); }
    void TearDown() override { GameData::ResetForTests(); }
};

// Gives the inside of a JSON list without its brackets: ListOf(3, true) is "true,true,true", and a
// count of 0 gives an empty text, which the caller turns into "[]".
std::string ListOf(size_t count, bool value) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + (value ? "true" : "false");
    return list;
}

TEST_F(ProgressModel, MergeTakesAShorterOrEqualListAndIgnoresALongerOne) {
    struct Case {
        size_t storedEntries;
        bool merged;
    };
    // The model has 12 levels, so 12 is the last length that merges and 13 the first that is
    // refused. A refused record is refused whole: its two flags are not taken either.
    for (Case c : {Case{5, true}, Case{13, false}, Case{0, true}, Case{12, true}}) {
        SCOPED_TRACE(c.storedEntries);
        // Starts each round with an unfinished model; the flags merged in the round with 5 entries
        // would otherwise still be set in the round with 13.
        GameData::Initialize(12, 2);
        GameData::SetLevelFinishedToValue(11, true);
        GameData::LoadSavableDataFromJsonString("{\"levelsAreFinished\":[" + ListOf(c.storedEntries, true) +
                                                "],\"offenderWasSelected\":true,\"bonusIntroWasPlayed\":true}");
        // Stops before level 11, which was finished by hand. With 5 stored entries levels 0 to 4
        // become finished and 5 to 10 stay open; with 13 all of these stay open.
        for (int i = 0; i < 11; ++i) EXPECT_EQ(GameData::IsLevelFinished(i), c.merged && i < int(c.storedEntries)) << i;
        EXPECT_TRUE(GameData::IsLevelFinished(11));  // beyond the stored list: kept
        EXPECT_EQ(GameData::IsOffenderSelected(), c.merged);
        EXPECT_EQ(GameData::WasBonusIntroPlayed(), c.merged);
        // A shorter record does not shrink the list.
        EXPECT_EQ(GameData::savedData->levelsAreFinished.size(), 12u);
    }
}

TEST_F(ProgressModel, ARecordMergesByDoneInEitherAndNeverUnfinishes) {
    GameData::Initialize(4, 1);
    GameData::SetLevelFinishedToValue(1, true);
    GameData::SetOffenderAsSelected();
    EXPECT_TRUE(GameData::LoadSavableDataFromJsonString(
        R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":true})"));
    // Level 0 and the bonus flag come from the record, level 1 and the offender flag from the
    // model. The false entries of the record clear nothing.
    EXPECT_EQ(GameData::SavedDataAsJson(),
              R"({"levelsAreFinished":[true,true,false,false],"offenderWasSelected":true,"bonusIntroWasPlayed":true})");

    struct Case {
        const char* first;
        const char* second;
        const char* merged;
    };
    // Unlike loading into the model, merging two texts has no length limit: lists of 1 and 3
    // entries give 3, the absent entries counting as unfinished. When one text is no record, the
    // other comes back exactly as it was, without the flags a real merge writes out.
    const Case cases[] = {
        {R"({"levelsAreFinished":[true,false]})", R"({"levelsAreFinished":[false,true],"offenderWasSelected":true})",
         R"({"levelsAreFinished":[true,true],"offenderWasSelected":true,"bonusIntroWasPlayed":false})"},
        {R"({"levelsAreFinished":[true]})", R"({"levelsAreFinished":[false,false,true]})",
         R"({"levelsAreFinished":[true,false,true],"offenderWasSelected":false,"bonusIntroWasPlayed":false})"},
        {"not json", R"({"levelsAreFinished":[true]})", R"({"levelsAreFinished":[true]})"},
        {R"({"levelsAreFinished":[true]})", "[]", R"({"levelsAreFinished":[true]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        EXPECT_EQ(GameData::MergedRecords(c.first, c.second), c.merged);
    }
}

// SwitchOwner tells whether the owner changed. Naming the present owner again returns false and
// keeps the progress; a different one returns true and clears it.
TEST_F(ProgressModel, AnotherOwnerStartsTheModelUnfinished) {
    GameData::Initialize(3, 0);
    GameData::SetLevelFinishedToValue(0, true);
    EXPECT_FALSE(GameData::SwitchOwner(""));  // the device's own, as it was
    EXPECT_TRUE(GameData::IsLevelFinished(0));
    EXPECT_TRUE(GameData::SwitchOwner("player:detektiv"));
    EXPECT_FALSE(GameData::IsLevelFinished(0));
    EXPECT_EQ(GameData::Owner(), "player:detektiv");
}

TEST_F(ProgressModel, TextsThatAreNoRecordChangeNothing) {
    // A record needs a list of finished levels to count at all: in the last two texts the offender
    // flag is readable, yet it is not taken.
    for (const char* text : {"", "not json", "[true]", "{\"offenderWasSelected\":true}",
                             "{\"levelsAreFinished\":null,\"offenderWasSelected\":true}"}) {
        SCOPED_TRACE(text);
        GameData::Initialize(3, 0);
        // One finished level is set beforehand, so the comparison would show a wiped model as well
        // as a wrongly merged one.
        GameData::SetLevelFinishedToValue(1, true);
        GameData::LoadSavableDataFromJsonString(text);
        EXPECT_EQ(GameData::SavedDataAsJson(),
                  R"({"levelsAreFinished":[false,true,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    }
}

TEST_F(ProgressModel, ResetKeepsTheLengthAndTheCurrentLevel) {
    GameData::Initialize(4, 1);
    GameData::SetLastPlayedLevel(2);
    GameData::SetCurrentImageName("kocka");
    GameData::SetBucketLeft(3);
    GameData::SetLevelAsFinished();
    GameData::SetOffenderAsSelected();
    GameData::SetBonusIntroPlayed(true);
    // The reset clears the saved record only. The list keeps its 4 entries, and the opened level,
    // its image name and the bucket value survive.
    GameData::ResetGameData();
    EXPECT_EQ(GameData::SavedDataAsJson(),
              R"({"levelsAreFinished":[false,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    EXPECT_EQ(GameData::GetLastPlayedLevelId(), 2);
    EXPECT_EQ(GameData::GetCurrentImageName(), "kocka");
    EXPECT_EQ(GameData::GetBucketLeft(), 3);
}

// The check compares the number of finished levels with the level count less the bonus levels; it
// does not look at which levels they are.
TEST_F(ProgressModel, FinishedCountsIncludeBonusLevelsAndCompareCounts) {
    GameData::Initialize(4, 4);
    // With 4 levels, all of them bonus, 4 - 4 = 0 are needed, so it holds before anything is
    // finished.
    EXPECT_TRUE(GameData::AreAllNONBonusLevelsFinished());
    GameData::Initialize(4, 1);
    // With 4 levels the valid ids are 0 to 3. Finishing -1 or 4 must neither count nor write
    // outside the list.
    GameData::SetLastPlayedLevel(-1);
    GameData::SetLevelAsFinished();  // no level opened: nothing
    GameData::SetLastPlayedLevel(4);
    GameData::SetLevelAsFinished();  // beyond the list: nothing
    EXPECT_EQ(GameData::GetFinishedLevelsCount(), 0);
    for (int level : {3, 1, 0}) {
        // Asked before each step, with 0, 1 and 2 levels finished; 4 - 1 = 3 are needed.
        EXPECT_FALSE(GameData::AreAllNONBonusLevelsFinished());
        GameData::SetLastPlayedLevel(level);
        GameData::SetLevelAsFinished();
    }
    EXPECT_EQ(GameData::GetFinishedLevelsCount(), 3);
    EXPECT_TRUE(GameData::AreAllNONBonusLevelsFinished());  // any three of four, the bonus one among them
    EXPECT_FALSE(GameData::IsLevelFinished(2));
    // An id beyond the list reads as unfinished instead of failing.
    EXPECT_FALSE(GameData::IsLevelFinished(40));
}

TEST_F(ProgressModel, TestToggleChangeIsLoggedWithTheWholeList) {
    GameData::Initialize(3, 0);
    LogCapture log;
    GameData::SetLevelFinishedToValue(1, true);
    // Each entry is written with a comma in front, hence the leading one. The whole log is
    // compared, so an extra line would fail the test too.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"1 True", ", False, True, False"}));
    GameData::SetOffenderSelectedValue(true);
    // This setter can take the flag back, which merging a record cannot.
    GameData::SetOffenderSelectedValue(false);
    EXPECT_FALSE(GameData::IsOffenderSelected());
}

// A save manager woken on a headless world over a temporary data folder.
class SaveFile : public ::testing::Test {
protected:
    // The data folder is replaced before the manager wakes, so that its save path lies in the
    // temporary folder and not in the real one.
    void SetUp() override {
        GameData::ResetForTests();
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        manager = Wake(4, 1);
    }
    // The write switch is static and outlives the manager; left on, it would stop the saves of
    // later tests. The services are reset while the temporary folder still exists.
    void TearDown() override {
        GameDataManager::SetWritesDisabled(false);
        engine::Services::Reset();
        GameData::ResetForTests();
    }
    // The counts are set inside the scope, together with the component. The manager is usable when
    // this returns, with no frame stepped: tests read its save path straight away. The world owns
    // it, so the pointer is valid only as long as the host.
    GameDataManager* Wake(int levels, int bonuses) {
        engine::SceneTree::ConstructionScope scope(host.world.Tree());
        auto& object = engine::GameObject::Create(GameDataManager::ObjectName);
        auto& created = object.AddComponent<GameDataManager>();
        created.levelCount = levels;
        created.bonusLevels = bonuses;
        return &created;
    }
    std::filesystem::path SavePath() const { return folder.Path() / "pixelArt_gamedata.json"; }
    // A file that is missing or cannot be opened reads as an empty text. The stream iterators keep
    // spaces and line breaks, so whole files can be compared exactly.
    std::string FileText(const std::filesystem::path& path) const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is there for the next read.
    void WriteSave(const std::string& text) { std::ofstream(SavePath()) << text; }

    // Declared before the host and therefore destroyed after it, so the folder outlasts the world
    // that uses it.
    TempFolder folder;
    engine::TestHost host;
    GameDataManager* manager = nullptr;
};

TEST_F(SaveFile, FirstRunHasNoSaveAndFinishingLevelZeroWritesTheCompactRecord) {
    EXPECT_EQ(manager->saveFile, SavePath().string());
    EXPECT_FALSE(manager->ReadDataFromFile());
    EXPECT_FALSE(GameData::IsLevelFinished(0));
    GameData::SetLastPlayedLevel(0);
    GameData::SetLevelAsFinished();
    manager->SaveData();
    EXPECT_EQ(FileText(SavePath()),
              R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})");
    // Empties the model, so the finished level below can come only from the file.
    GameData::Initialize(4, 1);
    EXPECT_TRUE(manager->ReadDataFromFile());
    EXPECT_TRUE(GameData::IsLevelFinished(0));
}

TEST_F(SaveFile, AnOlderShorterSaveFillsTheFirstLevels) {
    // Two entries for a model of four levels: levels 0 and 1 are filled and 2 and 3 stay
    // unfinished.
    WriteSave(R"({"levelsAreFinished":[true,true],"offenderWasSelected":false,"bonusIntroWasPlayed":true})");
    EXPECT_TRUE(manager->ReadDataFromFile());
    EXPECT_EQ(GameData::GetFinishedLevelsCount(), 2);
    EXPECT_TRUE(GameData::WasBonusIntroPlayed());
    WriteSave(R"({"levelsAreFinished":[true,true,true,true,true]})");
    EXPECT_TRUE(manager->ReadDataFromFile());  // too long: nothing merged, but a saved game exists
    EXPECT_EQ(GameData::GetFinishedLevelsCount(), 2);
}

// Every save this build cannot fully understand is kept before anything can replace it: moved
// aside when nothing of it is a saved game, copied aside when the rest was used.
TEST_F(SaveFile, ASaveNotFullyUnderstoodIsKeptAsideBeforeTheNextWrite) {
    struct Case {
        const char* name;
        std::string text;
        bool savedGame;      // Continue is offered
        const char* keptAs;  // the copy beside the save file
        const char* why;     // in the log line
        int finished;        // levels finished after the read
    };
    // Valid JSON whose only trouble is depth: 90,000 lists inside one another, against a limit of
    // 64. A reader that recursed without a limit could run out of stack here.
    const std::string deep = R"({"levelsAreFinished":[true],"x":)" + std::string(90000, '[') + std::string(90000, ']') +
                             R"(,"offenderWasSelected":true})";
    // 1 << 20 is 1,048,576 spaces, exactly 1 MiB, so the text around them takes the file just over
    // the limit.
    const std::string huge = R"({"levelsAreFinished":[true],"pad":")" + std::string(1 << 20, ' ') + R"("})";
    // Broken cases give no saved game and no levels. Partial ones keep what is readable: in "wrong
    // level" only entry 0 is a boolean, so 1 level is finished; in "twice" the later list counts,
    // so 2 are. For several unknown keys the message names the first and counts the rest.
    for (const Case& c : {
             Case{"broken", R"({"levelsAreFinished":[tr)", false, "broken", "not JSON (at byte", 0},
             Case{"deep", deep, false, "broken", "nested deeper than 64 levels", 0},
             Case{"huge", huge, false, "broken", "larger than 1 MiB", 0},
             Case{"list", "[]", false, "broken", "a list, not a record", 0},
             Case{"null", "null", false, "broken", "null, not a record", 0},
             Case{"number", "42", false, "broken", "a number, not a record", 0},
             Case{"texts", R"(["true","true"])", false, "broken", "a list, not a record", 0},
             Case{"no list", R"({"levelsAreFinished":{"0":true}})", false, "broken", "no list of finished levels", 0},
             Case{"wrong level", R"({"levelsAreFinished":[true,"true",1]})", true, "partial", "level 1 is a text", 1},
             Case{"wrong flag", R"({"levelsAreFinished":[true],"offenderWasSelected":"yes"})", true, "partial",
                  R"("offenderWasSelected" is a text)", 1},
             Case{"twice", R"({"levelsAreFinished":[true],"levelsAreFinished":[true,true]})", true, "partial",
                  R"(the key "levelsAreFinished" is given twice)", 2},
             Case{"unknown", R"({"levelsAreFinished":[true],"hint":1,"more":2})", true, "partial",
                  R"(the key "hint" is unknown (and 1 more))", 1},
         }) {
        SCOPED_TRACE(c.name);
        GameData::Initialize(4, 1);
        // Empties the folder, so the copy gets its plain name; a copy left by the case before
        // would push it to a numbered one.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        WriteSave(c.text);
        LogCapture log;
        EXPECT_EQ(manager->ReadDataFromFile(), c.savedGame);
        EXPECT_TRUE(log.AnyContains(c.why));
        EXPECT_TRUE(log.AnyContains(std::string("pixelArt_gamedata.") + c.keptAs + ".json"));
        // Tells a move from a copy: after a move the save path is free, after a copy the original
        // is still there.
        EXPECT_EQ(std::filesystem::exists(SavePath()), c.savedGame);
        EXPECT_EQ(GameData::GetFinishedLevelsCount(), c.finished);
        // Once the old text is kept, writing is allowed again, and it must leave the copy as it
        // was, character for character.
        EXPECT_TRUE(manager->WriteDataToFile());
        EXPECT_EQ(FileText(folder.Path() / (std::string("pixelArt_gamedata.") + c.keptAs + ".json")), c.text);
    }
}

// Every field the record has is known to the reader, the newest too.
TEST_F(SaveFile, ASaveOfThisBuildIsKeptNowhereElse) {
    WriteSave(R"({"levelsAreFinished":[false,true],"offenderWasSelected":false,"bonusIntroWasPlayed":false,)"
              R"("levelsInProgress":[{"level":0,"image":"kocka","board":"b","painted":"f0","bucketLeft":2}]})");
    EXPECT_TRUE(manager->ReadDataFromFile());
    // One entry in the folder means that no copy was made beside the save file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(SaveFile, ASecondBrokenSaveGetsANameOfItsOwn) {
    WriteSave("{\"levelsAreFinished\":[tr");
    EXPECT_FALSE(manager->ReadDataFromFile());
    WriteSave("\x01garbage");
    EXPECT_FALSE(manager->ReadDataFromFile());
    // The second copy takes the next free name and the first is not overwritten.
    EXPECT_EQ(FileText(folder.Path() / "pixelArt_gamedata.broken-2.json"), "\x01garbage");
    EXPECT_EQ(FileText(folder.Path() / "pixelArt_gamedata.broken.json"), "{\"levelsAreFinished\":[tr");
}

TEST_F(SaveFile, ASaveThatCannotBeReadIsMovedAside) {
    // A folder at the save path exists but cannot be read as a file. It is moved aside with its
    // content, which frees the path for the write at the end.
    std::filesystem::create_directories(SavePath() / "inside");
    LogCapture log;
    EXPECT_FALSE(manager->ReadDataFromFile());
    EXPECT_TRUE(log.AnyContains("cannot be read"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "pixelArt_gamedata.broken.json" / "inside"));
    EXPECT_TRUE(manager->WriteDataToFile());
}

// When the copy cannot be kept, the file itself stays until a later read can keep it.
TEST_F(SaveFile, ASaveThatCannotBeKeptAsideIsNotReplaced) {
    const std::string broken = "{\"levelsAreFinished\":[tr";
    WriteSave(broken);
    // A folder that is not empty occupies the name of the copy, so keeping the broken save fails.
    std::filesystem::create_directories(folder.Path() / "pixelArt_gamedata.broken.json" / "occupied");
    LogCapture log;
    EXPECT_FALSE(manager->ReadDataFromFile());
    EXPECT_TRUE(log.AnyContains("so it is not replaced in this run"));
    // The failed read blocks later writes, because a write now would destroy the only copy of the
    // text.
    EXPECT_FALSE(manager->WriteDataToFile());
    EXPECT_TRUE(log.AnyContains("The save file is not replaced: it could not be moved aside"));
    EXPECT_EQ(FileText(SavePath()), broken);
    std::filesystem::remove_all(folder.Path() / "pixelArt_gamedata.broken.json");
    // With the name free again, this read moves the file aside and lifts the block. It still
    // returns false, since the text is as broken as before.
    EXPECT_FALSE(manager->ReadDataFromFile());
    EXPECT_TRUE(manager->WriteDataToFile());
    EXPECT_EQ(FileText(folder.Path() / "pixelArt_gamedata.broken.json"), broken);
}

// A build that knows fewer levels (a level list that could not be read whole) must not lose the
// longer save when it writes its own.
TEST_F(SaveFile, ALongerSaveIsKeptBesideTheFileBeforeItCanBeReplaced) {
    const std::string longer = R"({"levelsAreFinished":[true,true,true,true,true],"offenderWasSelected":true,"bonusIntroWasPlayed":false})";
    WriteSave(longer);
    LogCapture log;
    // Five entries are too many for a model of four levels. Nothing is merged, but a saved game is
    // reported and its text is copied aside.
    EXPECT_TRUE(manager->ReadDataFromFile());
    EXPECT_TRUE(manager->ReadDataFromFile());  // a second read keeps no second copy
    EXPECT_TRUE(log.AnyContains("pixelArt_gamedata.longer.json"));
    manager->WriteDataToFile();
    EXPECT_EQ(FileText(folder.Path() / "pixelArt_gamedata.longer.json"), longer);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pixelArt_gamedata.longer-2.json"));
}

TEST_F(SaveFile, ACrashBetweenWriteAndRenameLeavesTheLastGoodSave) {
    const std::string good = R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})";
    WriteSave(good);
    ASSERT_TRUE(manager->ReadDataFromFile());
    // Puts the model one level ahead of the file, so a write that did get through would change the
    // text compared below.
    GameData::SetLastPlayedLevel(1);
    GameData::SetLevelAsFinished();
    // The hook runs once the temporary file is written; its false answer ends the save there,
    // before the real file is replaced.
    engine::Services::Data().SetAfterTempWriteHook([](const std::filesystem::path&) { return false; });
    LogCapture log;
    EXPECT_FALSE(manager->WriteDataToFile());
    EXPECT_EQ(FileText(SavePath()), good);
    EXPECT_TRUE(log.AnyContains("Cannot write the save file"));
    // The next start reads the last good save.
    GameData::Initialize(4, 1);
    EXPECT_TRUE(manager->ReadDataFromFile());
    // Only level 0 is back. Level 1 was never saved, and that is all the interrupted write costs.
    EXPECT_EQ(GameData::GetFinishedLevelsCount(), 1);
}

TEST_F(SaveFile, AFolderThatCannotBeWrittenIsAnErrorNotASilentLoss) {
    engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path() / "blocked"));
    // A plain file takes the path of the data folder, so no folder can be made there and the write
    // has to report failure.
    std::ofstream(folder.Path() / "blocked") << "a file where the folder should be";
    LogCapture log;
    EXPECT_FALSE(manager->WriteDataToFile());
    EXPECT_TRUE(log.AnyContains("Cannot write the save file"));
}

TEST_F(SaveFile, WritesCanBeSwitchedOffForALevelOpenedDirectly) {
    // The text only marks the file: if it is unchanged after SaveData, nothing was written.
    WriteSave("{}");
    GameDataManager::SetWritesDisabled(true);
    GameData::SetLastPlayedLevel(0);
    GameData::SetLevelAsFinished();
    manager->SaveData();
    EXPECT_EQ(FileText(SavePath()), "{}");
}

TEST_F(SaveFile, ASecondManagerKeepsTheProgressInMemory) {
    GameData::SetLastPlayedLevel(2);
    GameData::SetLevelAsFinished();
    // Wakes a second manager with the same object name and counts. It must give way to the first
    // without setting up the model anew, which would lose level 2.
    Wake(4, 1);
    host.Step();
    EXPECT_TRUE(GameData::IsLevelFinished(2));
    EXPECT_EQ(GameDataManager::Instance(), manager);
    // After one step the name leads to the first manager's object, so the duplicate is no longer
    // found in its place.
    EXPECT_EQ(engine::GameObject::Find(GameDataManager::ObjectName), &manager->gameObject);
}

}  // namespace
