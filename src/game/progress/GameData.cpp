/*
 * Holds the game's progress as one static record, reached through Record. Initialize has to size
 * it first, because a loaded text is merged into it and refused when it has more levels. Merging
 * only adds, so undoing progress takes a reset or an explicit set call. The record belongs to
 * owner, and switching the owner empties it. SavedDataAsJson gives the text to store.
 */
#include "game/progress/GameData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/services/Json.h"
#include "game/progress/StoredRecord.h"

namespace {
const char* BooleanText(bool value) { return value ? "True" : "False"; }

std::optional<SavableData> RecordOf(std::string_view text) { return StoredRecord::Read(text).record; }

// Only an explicit reset unfinishes a level: merging keeps whatever either side has done.
void MergeInto(SavableData& into, const SavableData& from) {
    // Stops at the shorter list, so finished levels past the receiver's end are dropped.
    // MergeSavableData and MergedRecords make sure that the receiver is at least as long.
    for (size_t i = 0; i < from.levelsAreFinished.size() && i < into.levelsAreFinished.size(); ++i) {
        if (from.levelsAreFinished[i]) into.levelsAreFinished[i] = true;
    }
    into.offenderWasSelected = into.offenderWasSelected || from.offenderWasSelected;
    into.bonusIntroWasPlayed = into.bonusIntroWasPlayed || from.bonusIntroWasPlayed;
    // A half-painted level comes along unless this side has it finished or half-painted itself.
    for (const LevelInProgress& level : from.levelsInProgress) {
        const auto index = static_cast<size_t>(level.level);
        // A stored level number may be negative or past the end, so both are ruled out before it
        // serves as an index.
        if (level.level < 0 || index >= into.levelsAreFinished.size() || into.levelsAreFinished[index]) continue;
        auto same = [&](const LevelInProgress& kept) { return kept.level == level.level; };
        if (std::none_of(into.levelsInProgress.begin(), into.levelsInProgress.end(), same))
            into.levelsInProgress.push_back(level);
    }
}
}  // namespace

std::optional<SavableData> GameData::savedData;
// While this is -1, SetLevelAsFinished marks no level.
int GameData::lastPlayedLevel = -1;
std::string GameData::currentImageName;
engine::Color GameData::pixelColor = engine::Color::White();
engine::Color GameData::backgroundColor{0.5f, 0.5f, 0.5f, 1};
int GameData::bucketLeft = 0;
int GameData::bonusLevelsCount = 0;
bool GameData::wasLevelAlreadyFinished = false;
std::string GameData::owner;

SavableData& GameData::Record() {
    if (!savedData) {
        // Every screen expects the save manager to have woken first; an empty record keeps the
        // game running if one does not.
        engine::Log::Warning("GameData used before the save manager initialised it");
        savedData.emplace();
    }
    return *savedData;
}

void GameData::Initialize(int levelCount, int bonuses) {
    SavableData record;
    // A negative count cast to size_t would ask for a huge list, so it is treated as zero.
    record.levelsAreFinished.assign(levelCount > 0 ? static_cast<size_t>(levelCount) : 0, false);
    savedData = std::move(record);
    bonusLevelsCount = bonuses;
}

void GameData::SetLevelAsFinished() {
    auto& levels = Record().levelsAreFinished;
    if (lastPlayedLevel >= 0 && static_cast<size_t>(lastPlayedLevel) < levels.size())
        levels[static_cast<size_t>(lastPlayedLevel)] = true;
    // A finished level has no half-painted state to come back to, and MergeInto follows the same
    // rule.
    ForgetLevelInProgress(lastPlayedLevel);
}

// The pointer leads into the record's own list. Keeping or forgetting a level, merging or
// resetting can leave it dangling, so it must not be held across those calls.
const LevelInProgress* GameData::LevelInProgressOf(int levelId) {
    for (const LevelInProgress& level : Record().levelsInProgress)
        if (level.level == levelId) return &level;
    return nullptr;
}

void GameData::KeepLevelInProgress(LevelInProgress level) {
    // Dropping the old entry first keeps one entry per level, which matters because
    // LevelInProgressOf returns the first match. The parameter is a copy, so it survives the erase
    // even when it came from that list.
    ForgetLevelInProgress(level.level);
    Record().levelsInProgress.push_back(std::move(level));
}

void GameData::ForgetLevelInProgress(int levelId) {
    std::erase_if(Record().levelsInProgress, [levelId](const LevelInProgress& level) { return level.level == levelId; });
}

void GameData::SetLevelFinishedToValue(int index, bool value) {
    auto& levels = Record().levelsAreFinished;
    engine::Log::Info(std::to_string(index) + " " + BooleanText(value));
    if (index >= 0 && static_cast<size_t>(index) < levels.size()) levels[static_cast<size_t>(index)] = value;
    std::string all;
    for (bool finished : levels) all += std::string(", ") + BooleanText(finished);
    engine::Log::Info(all);
}

bool GameData::IsLevelFinished(int levelId) {
    const auto& levels = Record().levelsAreFinished;
    return levelId >= 0 && static_cast<size_t>(levelId) < levels.size() && levels[static_cast<size_t>(levelId)];
}

int GameData::GetFinishedLevelsCount() {
    int count = 0;
    for (bool finished : Record().levelsAreFinished) count += finished ? 1 : 0;
    return count;
}

bool GameData::AreAllNONBonusLevelsFinished() {
    const int regular = static_cast<int>(Record().levelsAreFinished.size()) - bonusLevelsCount;
    return GetFinishedLevelsCount() >= regular;
}

bool GameData::IsBonusLevel(int levelId) {
    // Bonus levels sit at the end of the list: with 12 levels and 2 bonuses, regular is 10, and
    // ids 10 and 11 are the bonus ones.
    const int regular = static_cast<int>(Record().levelsAreFinished.size()) - bonusLevelsCount;
    return levelId >= regular && levelId < static_cast<int>(Record().levelsAreFinished.size());
}

bool GameData::IsOffenderSelected() { return Record().offenderWasSelected; }
void GameData::SetOffenderSelectedValue(bool value) { Record().offenderWasSelected = value; }
bool GameData::WasBonusIntroPlayed() { return Record().bonusIntroWasPlayed; }
void GameData::SetBonusIntroPlayed(bool value) { Record().bonusIntroWasPlayed = value; }

void GameData::ResetGameData() {
    SavableData& record = Record();
    // The list is cleared but keeps its length, which the index checks and later merges depend on.
    record.levelsAreFinished.assign(record.levelsAreFinished.size(), false);
    record.offenderWasSelected = false;
    record.bonusIntroWasPlayed = false;
    record.levelsInProgress.clear();
}

// The result tells whether the text could be read as a record, not whether it changed the model.
bool GameData::LoadSavableDataFromJsonString(std::string_view text) {
    std::optional<SavableData> loaded = RecordOf(text);
    if (!loaded) return false;
    MergeSavableData(*loaded);
    return true;
}

bool GameData::AddsToTheModel(std::string_view text) {
    std::optional<SavableData> other = RecordOf(text);
    if (!other) return false;
    // The merge is tried on a copy, so the model stays untouched. With levels 0 and 1 finished
    // here, a text that has only level 1 adds nothing, while one with level 2 does.
    SavableData merged = Record();
    MergeInto(merged, *other);
    // Half-painted pictures alone are no progress worth an offer.
    merged.levelsInProgress = Record().levelsInProgress;
    return merged != Record();
}

void GameData::MergeSavableData(const SavableData& loaded) {
    SavableData& current = Record();
    // The record is refused whole rather than cut to fit, so its extra levels are not silently
    // lost in a partial merge.
    if (loaded.levelsAreFinished.size() > current.levelsAreFinished.size()) return;  // a newer build's
    MergeInto(current, loaded);
}

bool GameData::IsRecordText(std::string_view text) { return RecordOf(text).has_value(); }

std::string GameData::MergedRecords(std::string_view first, std::string_view second) {
    std::optional<SavableData> a = RecordOf(first);
    std::optional<SavableData> b = RecordOf(second);
    // If just one text can be read, it is returned unchanged; if neither can, the second is.
    if (!a || !b) return std::string(a ? first : second);
    // The longer record becomes the receiver: with 10 and 12 levels, the one with 12 takes in the
    // other. This also decides whose picture stays when both have the same level half-painted, as
    // the receiver's wins.
    if (b->levelsAreFinished.size() > a->levelsAreFinished.size()) std::swap(a, b);
    MergeInto(*a, *b);
    return engine::Json::ToText(*a);
}

bool GameData::SwitchOwner(const std::string& newOwner) {
    if (newOwner == owner) return false;
    owner = newOwner;
    // Merging only adds, so without this the previous player's levels would end up in the new
    // player's record.
    ResetGameData();
    return true;
}

std::string GameData::SavedDataAsJson() { return engine::Json::ToText(Record()); }

// Puts the statics above back to their starting values; a new one needs a line here too, or state
// leaks from test to test. The record is left absent, so Initialize has to run again.
void GameData::ResetForTests() {
    savedData.reset();
    lastPlayedLevel = -1;
    currentImageName.clear();
    pixelColor = engine::Color::White();
    backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    bucketLeft = 0;
    bonusLevelsCount = 0;
    wasLevelAlreadyFinished = false;
    owner.clear();
}
