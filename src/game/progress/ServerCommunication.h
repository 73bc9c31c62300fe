#pragma once
// The cloud save of a signed-in player: slot 0 of the gateway's app-state service holds the same
// progress JSON as the local save file. This side loads it when the home screen opens; the save
// manager writes and removes it (GameDataManager::WriteDataToServer, DeleteDataOnServer).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ServerCommunication {
public:
    ServerCommunication() = delete;

    static constexpr int32_t slotNumber = 0;
    static constexpr const char* metaData = "metadata";
    static constexpr const char* stateName = "saved_state";

    /// The home screen's callback of the load in progress (one load at a time).
    static inline std::function<void(bool)> asyncLoadCallback;

    /// Loads the slot into the progress model, then answers true when a non-empty state arrived.
    static void ReadDataFromServer(std::function<void(bool)> onStateLoaded);
    /// Fetches the slot's state text; the empty text (or nothing) means there is none.
    static void LoadSerializedProgress(std::function<void(const std::optional<std::string>&)> callback);
    /// Merges a non-empty text into the model and answers the home screen.
    static void LoadGameDataCallback(const std::optional<std::string>& serializedLoadedState);
};
