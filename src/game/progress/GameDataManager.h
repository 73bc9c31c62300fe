#pragma once
// Creates the progress model when it wakes and moves the progress record between memory and the
// save file in the persistent data folder. Lives on "GameDataManager", kept across scene loads.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class GameDataManager : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "GameDataManager";
    static constexpr const char* SaveFileName = "pixelArt_gamedata.json";

    // Editor values.
    int levelCount = 0;
    int bonusLevels = 0;
    /// Full path of the save file, known once the component wakes.
    std::string saveFile;

    void Awake() override;
    void OnDestroy() override;

    /// False when there is no saved game (no file, or one that could not be used, which is moved
    /// aside); otherwise the file is merged into the progress model and the answer is true. A file
    /// only partly understood is copied aside first. When neither could be done, the file is not
    /// replaced until a later read succeeds.
    bool ReadDataFromFile();
    /// Keeps the progress where its owner's progress lives (GameData::Owner).
    void SaveData();
    /// Replaces the save file atomically; a failure is logged and the old file stays.
    bool WriteDataToFile();
    /// Saves the progress to the cloud slot of the signed-in player, through the cloud save
    /// queue (in ServerCommunication.cpp).
    void WriteDataToServer();
    /// Removes the cloud slot, through the queue (in ServerCommunication.cpp).
    void DeleteDataOnServer();

    /// A level opened straight from the command line must not change the player's saved game.
    static void SetWritesDisabled(bool disabled) { writesDisabled = disabled; }
    static bool WritesDisabled() { return writesDisabled; }

    /// The save manager of this run, if one has woken.
    static GameDataManager* Instance();

private:
    void MoveAside(const std::string& why);
    void KeepCopy(const std::string& text, std::string_view kind, const std::string& why);

    /// Why the save file must not be replaced now; empty when it may.
    std::string notReplaced;

    static bool writesDisabled;
};
