#pragma once
// The one process-wide model of the game: the saved progress and the level being played.
// The level selector fills the current-level fields just before it opens the colouring scene.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "game/progress/SavableData.h"

class GameData {
public:
    GameData() = delete;

    // Only the record is persisted; the rest lives in memory for the run.
    static std::optional<SavableData> savedData;
    static int lastPlayedLevel;
    static std::string currentImageName;
    static engine::Color pixelColor;
    static engine::Color backgroundColor;
    static int bucketLeft;
    static int bonusLevelsCount;
    static bool wasLevelAlreadyFinished;

    /// A fresh record of levelCount unfinished levels, of which `bonuses` are bonus levels.
    static void Initialize(int levelCount, int bonuses);

    static void SetLastPlayedLevel(int levelId) { lastPlayedLevel = levelId; }
    static int GetLastPlayedLevelId() { return lastPlayedLevel; }
    static void SetCurrentImageName(std::string name) { currentImageName = std::move(name); }
    static const std::string& GetCurrentImageName() { return currentImageName; }
    static void SetPixelColor(engine::Color c) { pixelColor = c; }
    static engine::Color GetPixelColor() { return pixelColor; }
    static void SetBackgroundColor(engine::Color c) { backgroundColor = c; }
    static engine::Color GetBackgroundColor() { return backgroundColor; }
    static void SetBucketLeft(int value) { bucketLeft = value; }
    static int GetBucketLeft() { return bucketLeft; }
    static void SetWasLevelFinished(bool value) { wasLevelAlreadyFinished = value; }
    static bool WasLevelAlreadyFinished() { return wasLevelAlreadyFinished; }

    /// Marks the level being played; an id outside the list (no level opened yet) does nothing.
    static void SetLevelAsFinished();
    /// The half-painted state kept for a level, or null.
    static const LevelInProgress* LevelInProgressOf(int levelId);
    /// Replaces what was kept for that level.
    static void KeepLevelInProgress(LevelInProgress level);
    static void ForgetLevelInProgress(int levelId);
    /// The test toggles' way in: logs the change and the whole list.
    static void SetLevelFinishedToValue(int index, bool value);
    static bool IsLevelFinished(int levelId);
    /// Bonus levels included.
    static int GetFinishedLevelsCount();
    /// Counts, not positions: bonus levels open only after every regular one.
    static bool AreAllNONBonusLevelsFinished();
    static bool IsBonusLevel(int levelId);

    static bool IsOffenderSelected();
    static void SetOffenderAsSelected() { SetOffenderSelectedValue(true); }
    static void SetOffenderSelectedValue(bool value);
    static bool WasBonusIntroPlayed();
    static void SetBonusIntroPlayed(bool value);

    /// Every level unfinished and both flags cleared; the list keeps its length.
    static void ResetGameData();
    /// Merges a stored record by "done in either": a level or flag set in the model stays set, so
    /// an older record read late never undoes newer progress. A record with a longer list (a newer
    /// build's), without a list or not JSON changes nothing; the answer is false when the text is
    /// no record of this game at all.
    static bool LoadSavableDataFromJsonString(std::string_view text);
    /// The same merge of a record already read.
    static void MergeSavableData(const SavableData& loaded);

    /// Whether a text is a progress record of this game (an object with a level list).
    static bool IsRecordText(std::string_view text);
    /// Two record texts merged by "done in either" (the longer list's length); a text that is no
    /// record gives way to the other.
    static std::string MergedRecords(std::string_view first, std::string_view second);

    /// Whether a record text holds a finished level or a flag the model has not.
    static bool AddsToTheModel(std::string_view text);

    /// Whose progress the model holds: "" for this device's own, else a signed-in player's name.
    static const std::string& Owner() { return owner; }
    /// Makes the model another owner's: when the owner changes, the progress starts unfinished, so
    /// one player's levels never show as another's. True when it changed.
    static bool SwitchOwner(const std::string& newOwner);

    /// The record's JSON text as the save file and the cloud slot hold it.
    static std::string SavedDataAsJson();
    /// Back to the values before anything set them (for tests).
    static void ResetForTests();

private:
    static SavableData& Record();
    static std::string owner;
};
