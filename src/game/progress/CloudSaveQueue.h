#pragma once
// Keeps a signed-in player's progress safe while the gateway is away. Every cloud save is first
// kept on the device (a pending record beside the save file), then sent, one at a time, and sent
// again with growing pauses until the slot acknowledges it. A save never goes over a slot this
// run has not read, since the slot may hold levels the model lacks: the queue reads the slot first
// and merges. Lives beside the save manager, so it outlasts scene loads.
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "game/progress/ServerCommunication.h"
#include "network/events/AppStateEvents.h"

class GameDataManager;

class CloudSaveQueue : public engine::Behaviour {
public:
    static constexpr const char* PendingFileName = "pixelArt_gamedata.cloud.json";
    static constexpr float FirstRetrySeconds = 2;
    static constexpr float LongestRetrySeconds = 60;
    /// How long past the client's total time-out an exchange may stay unanswered.
    static constexpr double AnswerMarginSeconds = 5;

    /// The queue on the save manager's object (made there on first use).
    static CloudSaveQueue& Of(GameDataManager& manager);

    /// The home screen is about to read the signed-in player's slot: the model becomes that
    /// player's, with what this device still keeps for them merged in.
    void AdoptSignedInPlayer();
    /// The slot's state as read (the empty text for an empty slot), or nothing when it could not
    /// be read; a read slot lets waiting saves go, merged with what it holds.
    void SlotRead(const std::optional<std::string>& slotState);
    /// Keeps the model on the device for the signed-in player and sends it when the slot allows.
    void Save();
    /// An explicit reset: the slot is removed, and until that is acknowledged the model (not the
    /// slot) is the truth.
    void Remove();

    /// Whether a reset is waiting to reach the slot, so a slot read meanwhile must not merge.
    bool ModelReplacesTheSlot() const { return pending && pending->replace; }
    /// Whether the device keeps progress the slot has not acknowledged yet.
    bool HasPending() const { return pending.has_value(); }

    /// The signed-in player said no to taking this device's progress: not asked again this run.
    void DeclineDeviceProgress() { declinedBy.insert(ServerCommunication::SignedInOwner()); }
    bool DeviceProgressDeclined() const { return declinedBy.contains(ServerCommunication::SignedInOwner()); }

    void OnDestroy() override;

private:
    struct Pending {
        std::string owner;
        std::string state;     // the record to write; empty for a removal
        bool remove = false;   // the slot is to be removed rather than written
        bool replace = false;  // the slot's older content must not come back
    };

    void Send();
    void ScheduleRetry();
    void ReadSlotAgain();
    void WatchTheExchange();
    void ExchangeLost();
    void Settle(bool acknowledged);
    void KeepOnDevice();
    static void ForgetOnDevice(const std::string& owner);
    static std::optional<Pending> ReadFromDevice(const std::string& owner);

    void SaveAnswered(const Orvane::Network::Events::AppState_SaveAppStateEvent::Response& response);
    void RemoveAnswered(const Orvane::Network::Events::AppState_RemoveAppStateEvent::Response& response);
    void StopListening();

    std::optional<Pending> pending;
    /// What is on its way to the slot: only that text, once acknowledged, clears the pending record.
    std::optional<Pending> inFlight;
    bool slotRead = false;  // this run has read the current owner's slot
    bool readingSlot = false;
    int failedAttempts = 0;
    std::set<std::string> declinedBy;
};
