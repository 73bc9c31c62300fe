/*
 * Holds the run's one live save manager and carries progress between GameData and the save file.
 * Waking sizes the model, and only then can a read merge the file into it. A file that is unusable
 * or only partly taken in is first set aside or copied; if that fails, notReplaced holds the
 * reason and blocks file writes until a later read clears it. Saving goes to the file or the cloud
 * queue, depending on who owns the model.
 */
#include "game/progress/GameDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/services/Json.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"
#include "game/progress/StoredRecord.h"

namespace {
engine::Ref<GameDataManager> instance;

/// A free name beside the save file: pixelArt_gamedata.<kind>.json, then <kind>-2, <kind>-3…
std::string AsideName(std::string_view kind, int n) {
    return "pixelArt_gamedata." + std::string(kind) + (n > 1 ? "-" + std::to_string(n) : "") + ".json";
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
    // In this code the full path only names the file in log lines; reads, moves and writes go by
    // SaveFileName.
    saveFile = path ? path->string() : std::string();
    if (!transform.Parent()) engine::GameObject::DontDestroyOnLoad(&gameObject);
    GameData::Initialize(levelCount, bonusLevels);
}

void GameDataManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the registration of the manager
    // that stays.
    if (instance.Get() == this) instance.Reset();
}

bool GameDataManager::ReadDataFromFile() {
    engine::PersistentData& data = engine::Services::Data();
    // Each read judges the file afresh, so a block left by an earlier read ends here.
    notReplaced.clear();
    engine::PersistentData::TextRead read = data.Read(SaveFileName, engine::Json::FileLimits.maxBytes);
    // No file means nothing to protect: nothing is moved and later saves may create it.
    if (read.missing) return false;
    if (!read.text) {
        MoveAside("cannot be read: " + read.error);
        return false;
    }
    StoredRecord stored = StoredRecord::Read(*read.text);
    if (!stored.record) {
        MoveAside("is no saved game: " + stored.problem);
        return false;
    }
    // The merge takes nothing from a longer list, so the next save would write the shorter model
    // over it. With 50 levels in the model and 60 in the file, the copy is what keeps the 60. One
    // copy holds the whole text, so a longer record that also has problems needs no second one.
    if (GameData::savedData && stored.record->levelsAreFinished.size() > GameData::savedData->levelsAreFinished.size()) {
        KeepCopy(*read.text, "longer", "holds more levels than the game knows");
    } else if (!stored.problem.empty()) {
        KeepCopy(*read.text, "partial", "was not all understood: " + stored.problem);
    }
    GameData::MergeSavableData(*stored.record);
    return true;
}

void GameDataManager::MoveAside(const std::string& why) {
    engine::PersistentData& data = engine::Services::Data();
    std::string aside = AsideName("broken", 1);
    // Stops at the first free name, so files set aside earlier survive: with broken and broken-2
    // present, this one becomes broken-3.
    for (int n = 2; data.Exists(aside); ++n) aside = AsideName("broken", n);
    std::string line = "The save file " + saveFile + " " + why;
    if (engine::FileResult moved = data.Move(SaveFileName, aside); !moved) {
        notReplaced = "it could not be moved aside (" + moved.error + ")";
        engine::Log::Error(line + "; " + notReplaced + ", so it is not replaced in this run");
        return;
    }
    engine::Log::Error(line + "; it was moved to " + aside);
}

void GameDataManager::KeepCopy(const std::string& text, std::string_view kind, const std::string& why) {
    engine::PersistentData& data = engine::Services::Data();
    std::string name = AsideName(kind, 1);
    for (int n = 2; data.Exists(name); ++n) {
        // Without this comparison every read of an unchanged file would add another copy.
        // Returning here leaves notReplaced empty, so saving goes on.
        if (data.ReadText(name) == text) return;  // kept on an earlier read
        name = AsideName(kind, n);
    }
    std::string line = "The save file " + saveFile + " " + why;
    if (engine::FileResult written = data.WriteTextAtomic(name, text); !written) {
        notReplaced = "no copy of it could be kept (" + written.error + ")";
        engine::Log::Error(line + "; " + notReplaced + ", so it is not replaced in this run");
        return;
    }
    engine::Log::Warning(line + "; a copy was kept as " + name);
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
    // The file on disk is still the only copy of what it holds, so the progress stays in memory
    // for now.
    if (!notReplaced.empty()) {
        engine::Log::Error("The save file is not replaced: " + notReplaced);
        return false;
    }
    engine::FileResult written = engine::Services::Data().WriteTextAtomic(SaveFileName, GameData::SavedDataAsJson());
    if (!written) {
        engine::Log::Error("Cannot write the save file: " + written.error);
        return false;
    }
    return true;
}
