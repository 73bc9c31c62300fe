#pragma once
// The cloud save of a signed-in player: slot 0 of the gateway's app-state service holds the same
// progress JSON as the local save file. This side loads it when the home screen opens; the save
// manager writes and removes it through its cloud save queue (CloudSaveQueue).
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

    /// What a load learnt of the slot. A failed exchange or an unreadable state tells nothing:
    /// the slot may well hold progress, so it is never taken for "no saved game".
    enum class SlotAnswer { Saved, Empty, CannotTell };

    /// The home screen's callback of the load in progress (one load at a time).
    static inline std::function<void(SlotAnswer)> asyncLoadCallback;

    /// Makes the model the signed-in player's, loads the slot into it, then answers.
    static void ReadDataFromServer(std::function<void(SlotAnswer)> onStateLoaded);
    /// Fetches the slot's state text: the empty text means an empty slot, nothing means the
    /// exchange failed.
    static void LoadSerializedProgress(std::function<void(const std::optional<std::string>&)> callback);
    /// Merges a non-empty text into the model, tells the save queue the slot was read, and
    /// answers the home screen.
    static void LoadGameDataCallback(const std::optional<std::string>& serializedLoadedState);

    /// Takes a load's answer into the model when the model is the signed-in player's, and tells
    /// the save queue what the slot holds.
    static SlotAnswer TakeIntoTheModel(const std::optional<std::string>& serializedLoadedState);

    /// The owner name of the signed-in player's progress on this device (GameData::Owner).
    static std::string SignedInOwner();
};
