#include "game/progress/GameData.h"

#include "engine/log/Log.h"
#include "engine/services/Json.h"

namespace {
const char* BooleanText(bool value) { return value ? "True" : "False"; }
}  // namespace

std::optional<SavableData> GameData::savedData;
int GameData::lastPlayedLevel = -1;
std::string GameData::currentImageName;
engine::Color GameData::pixelColor = engine::Color::White();
engine::Color GameData::backgroundColor{0.5f, 0.5f, 0.5f, 1};
int GameData::bucketLeft = 0;
int GameData::bonusLevelsCount = 0;
bool GameData::wasLevelAlreadyFinished = false;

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
    record.levelsAreFinished.assign(levelCount > 0 ? static_cast<size_t>(levelCount) : 0, false);
    savedData = std::move(record);
    bonusLevelsCount = bonuses;
}

void GameData::SetLevelAsFinished() {
    auto& levels = Record().levelsAreFinished;
    if (lastPlayedLevel >= 0 && static_cast<size_t>(lastPlayedLevel) < levels.size())
        levels[static_cast<size_t>(lastPlayedLevel)] = true;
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

bool GameData::IsOffenderSelected() { return Record().offenderWasSelected; }
void GameData::SetOffenderSelectedValue(bool value) { Record().offenderWasSelected = value; }
bool GameData::WasBonusIntroPlayed() { return Record().bonusIntroWasPlayed; }
void GameData::SetBonusIntroPlayed(bool value) { Record().bonusIntroWasPlayed = value; }

void GameData::ResetGameData() {
    SavableData& record = Record();
    record.levelsAreFinished.assign(record.levelsAreFinished.size(), false);
    record.offenderWasSelected = false;
    record.bonusIntroWasPlayed = false;
}

void GameData::LoadSavableDataFromJsonString(std::string_view text) {
    engine::Json::Parsed<engine::Json::Value> json = engine::Json::Parse(text, engine::Json::FileLimits);
    if (!json || !json->is_object()) return;
    // A record without a list is not a save of this game; take nothing from it.
    auto list = json->find("levelsAreFinished");
    if (list == json->end() || !list->is_array()) return;
    SavableData loaded;
    engine::Json::FromJson(*json, loaded);
    SavableData& current = Record();
    if (loaded.levelsAreFinished.size() > current.levelsAreFinished.size()) return;
    for (size_t i = 0; i < loaded.levelsAreFinished.size(); ++i) current.levelsAreFinished[i] = loaded.levelsAreFinished[i];
    current.offenderWasSelected = loaded.offenderWasSelected;
    current.bonusIntroWasPlayed = loaded.bonusIntroWasPlayed;
}

std::string GameData::SavedDataAsJson() { return engine::Json::ToText(Record()); }

void GameData::ResetForTests() {
    savedData.reset();
    lastPlayedLevel = -1;
    currentImageName.clear();
    pixelColor = engine::Color::White();
    backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    bucketLeft = 0;
    bonusLevelsCount = 0;
    wasLevelAlreadyFinished = false;
}
