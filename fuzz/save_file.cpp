// The save file as the game reads it at the home screen and writes it after a level. Whatever the
// file holds, the game keeps running, the file it could not fully understand is kept aside, and
// the save it writes next is one it reads back whole.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/TestHost.h"
#include "engine/services/Services.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/StoredRecord.h"

namespace {

constexpr int Levels = 8, Bonuses = 2;

struct Game {
    FuzzFolder folder;
    engine::TestHost host;
    GameDataManager* manager = nullptr;

    Game() {
        engine::Log::SetConsoleEnabled(false);
        engine::Services::SetData(std::make_unique<engine::PersistentData>(folder.Path()));
        engine::SceneTree::ConstructionScope scope(host.world.Tree());
        manager = &engine::GameObject::Create(GameDataManager::ObjectName).AddComponent<GameDataManager>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    game.folder.Empty();
    std::ofstream(game.folder.Path() / GameDataManager::SaveFileName, std::ios::binary) << text;

    GameData::Initialize(Levels, Bonuses);
    game.manager->ReadDataFromFile();
    GameData::SetLastPlayedLevel(static_cast<int>(size % Levels));
    GameData::SetLevelAsFinished();
    if (!game.manager->WriteDataToFile()) Finding("the save after reading the file was not written");
    const std::optional<std::string> written = engine::Services::Data().ReadText(GameDataManager::SaveFileName);
    const StoredRecord back = written ? StoredRecord::Read(*written) : StoredRecord{};
    if (!back.record || !back.problem.empty()) Finding("the save written is not read back whole");
    if (!GameData::IsLevelFinished(static_cast<int>(size % Levels))) Finding("the level just finished is lost");

    // The cloud slot's merges take the same text.
    GameData::AddsToTheModel(text);
    GameData::MergedRecords(text, *written);
    GameData::LoadSavableDataFromJsonString(text);
    return 0;
}
