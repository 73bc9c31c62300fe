#include "game/progress/GameDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/services/Json.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"

namespace {
engine::Ref<GameDataManager> instance;

/// A free name beside the save file for one that could not be read.
std::string BrokenFileName(const engine::PersistentData& data) {
    std::string name = "pixelArt_gamedata.broken.json";
    for (int n = 2; data.Exists(name); ++n) name = "pixelArt_gamedata.broken-" + std::to_string(n) + ".json";
    return name;
}

/// Whether a stored record holds more levels than this build knows, so that merging takes nothing.
bool LongerThanTheModel(const engine::Json::Value& json) {
    auto list = json.is_object() ? json.find("levelsAreFinished") : json.end();
    return list != json.end() && list->is_array() && GameData::savedData &&
           list->size() > GameData::savedData->levelsAreFinished.size();
}

/// The next save would replace a record this build cannot take: a copy is kept beside it, once.
void KeepCopyOfLongerSave(engine::PersistentData& data, const std::string& text) {
    std::string name = "pixelArt_gamedata.longer.json";
    for (int n = 2; data.Exists(name); ++n) {
        if (data.ReadText(name) == text) return;
        name = "pixelArt_gamedata.longer-" + std::to_string(n) + ".json";
    }
    if (engine::FileResult written = data.WriteTextAtomic(name, text); !written) {
        engine::Log::Error("Cannot keep a copy of the save file: " + written.error);
        return;
    }
    engine::Log::Warning("The save file holds more levels than the game knows; a copy was kept as " + name);
}
}  // namespace

bool GameDataManager::writesDisabled = false;

GameDataManager* GameDataManager::Instance() { return instance.Get(); }

void GameDataManager::Awake() {
    if (instance && instance.Get() != this) {
        // A second manager would replace the progress in memory with an empty record.
        engine::Log::Warning("GameDataManager instance already exists");
        engine::GameObject::Destroy(&gameObject);
        return;
    }
    instance = this;
    auto path = engine::Services::Data().PathOf(SaveFileName);
    saveFile = path ? path->string() : std::string();
    if (!transform.Parent()) engine::GameObject::DontDestroyOnLoad(&gameObject);
    GameData::Initialize(levelCount, bonusLevels);
}

void GameDataManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool GameDataManager::ReadDataFromFile() {
    engine::PersistentData& data = engine::Services::Data();
    if (!data.Exists(SaveFileName)) return false;
    std::optional<std::string> text = data.ReadText(SaveFileName);
    if (!text) {
        engine::Log::Error(std::string("Cannot read the save file ") + saveFile);
        return false;
    }
    engine::Json::Parsed<engine::Json::Value> json = engine::Json::Parse(*text, engine::Json::FileLimits);
    if (!json) {
        engine::Log::Error("The save file " + saveFile + " is not usable: " + json.error);
        MoveBrokenFileAside();
        return false;
    }
    if (LongerThanTheModel(*json)) KeepCopyOfLongerSave(data, *text);
    GameData::LoadSavableDataFromJsonString(*text);
    return true;
}

void GameDataManager::MoveBrokenFileAside() {
    engine::PersistentData& data = engine::Services::Data();
    std::string aside = BrokenFileName(data);
    if (engine::FileResult moved = data.Move(SaveFileName, aside); !moved) {
        engine::Log::Error("Cannot move the broken save file aside: " + moved.error);
        return;
    }
    engine::Log::Warning("The broken save file was kept as " + aside);
}

void GameDataManager::SaveData() {
    // Progress goes where its owner keeps it: a signed-in player's to the cloud slot (kept on the
    // device until the slot has it), the device's own to the save file — also when a player signed
    // in while playing it, until the home screen makes the model theirs.
    if (GameData::Owner().empty()) {
        WriteDataToFile();
    } else {
        WriteDataToServer();
    }
}

bool GameDataManager::WriteDataToFile() {
    if (writesDisabled) {
        engine::Log::Info("Saving is off for a level opened directly; the save file is not touched");
        return false;
    }
    engine::FileResult written = engine::Services::Data().WriteTextAtomic(SaveFileName, GameData::SavedDataAsJson());
    if (!written) {
        engine::Log::Error("Cannot write the save file: " + written.error);
        return false;
    }
    return true;
}
