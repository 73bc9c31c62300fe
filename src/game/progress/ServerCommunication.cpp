#include "game/progress/ServerCommunication.h"

#include <list>

#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/progress/GameData.h"
#include "game/progress/CloudSaveQueue.h"
#include "game/progress/GameDataManager.h"
#include "network/AppState.h"
#include "network/RestAPI.h"
#include "network/events/AppStateEvents.h"

using Orvane::Network::RestAPI;
using Orvane::Network::Events::AppState_LoadAppStateEvent;

namespace {

// A state can be as large as the gateway allows; the log keeps its start.
std::string ShortenedForTheLog(const std::string& state) {
    constexpr size_t kShown = 256;
    if (state.size() <= kShown) return state;
    return state.substr(0, kShown) + "... (" + std::to_string(state.size()) + " bytes)";
}

using StateCallback = std::function<void(const std::optional<std::string>&)>;

// One load's handler, bound to that load's callback; it removes itself from the channel with an
// equal listener when the answer arrives.
class LoadStateHandler {
public:
    explicit LoadStateHandler(StateCallback callback) : callback(std::move(callback)) {}

    AppState_LoadAppStateEvent::ListenerType Listener() {
        return AppState_LoadAppStateEvent::ListenerType::Of(this, &LoadStateHandler::Handle);
    }

    void Handle(const AppState_LoadAppStateEvent::Response& response);

private:
    StateCallback callback;
};

std::list<LoadStateHandler>& Handlers() {
    static std::list<LoadStateHandler> handlers;
    return handlers;
}

void Forget(const LoadStateHandler* handler) {
    Handlers().remove_if([handler](const LoadStateHandler& h) { return &h == handler; });
}

void LoadStateHandler::Handle(const AppState_LoadAppStateEvent::Response& response) {
    const std::string state = response.state.value_or("");
    engine::Log::Info(std::string("AppState: LoadAppStateHandler eventStatus: ") +
                      Orvane::Network::Events::StatusName(response.eventStatus) +
                      ", code: " + std::to_string(response.code) + ", error: " + response.error.value_or("") +
                      ", state: " + ShortenedForTheLog(state) + "\n");
    AppState_LoadAppStateEvent::RemoveEventListener(AppState_LoadAppStateEvent::Type::LoadAppState, Listener());
    const StateCallback answer = callback;
    Forget(this);  // `this` is gone from here on
    if (response.eventStatus != Orvane::Network::Events::EventStatus::Ok) {
        answer(std::nullopt);  // the slot was not read: nothing is known of it
    } else if (state.empty()) {
        engine::Log::Info("response.state is empty!");
        answer(std::string());
    } else {
        engine::Log::Info("response.state has " + std::to_string(state.size()) + " bytes");  // logged above
        answer(state);
    }
}

// Whether a load can be answered at all: without the service, or with network services off, no
// event would ever come and the home screen would wait for good.
bool CanReachTheSlot() {
    const Orvane::Core::ApplicationConfig* config = Orvane::Core::Tamble::Config();
    const bool enabled = config && config->networkServises == RestAPI::NetworkServices::Enabled;
    return enabled && RestAPI::AppStateService();
}

// The save queue hears of every read of the slot while a player is signed in.
ServerCommunication::SlotAnswer Tell(const std::optional<std::string>& slotState, ServerCommunication::SlotAnswer answer) {
    GameDataManager* manager = GameDataManager::Instance();
    if (manager && RestAPI::UserLogged) CloudSaveQueue::Of(*manager).SlotRead(slotState);
    return answer;
}

}  // namespace

std::string ServerCommunication::SignedInOwner() {
    return "player:" + (RestAPI::Credentials ? RestAPI::Credentials->user.value_or("") : std::string());
}

void ServerCommunication::ReadDataFromServer(std::function<void(SlotAnswer)> onStateLoaded) {
    asyncLoadCallback = std::move(onStateLoaded);
    if (GameDataManager* manager = GameDataManager::Instance()) {
        CloudSaveQueue::Of(*manager).AdoptSignedInPlayer();
    }
    LoadSerializedProgress(LoadGameDataCallback);
}

void ServerCommunication::LoadSerializedProgress(StateCallback callback) {
    engine::Log::Info("CloudGameDataSync.LoadSerializedProgress()");
    if (!RestAPI::UserLogged) {
        engine::Log::Info("CloudGameDataSync.LoadSerializedProgress() - USER NOT LOGGED");
        callback(std::string());
        return;
    }
    if (!CanReachTheSlot()) {
        engine::Log::Warning("CloudGameDataSync.LoadSerializedProgress() - the gateway cannot be reached");
        callback(std::nullopt);
        return;
    }
    LoadStateHandler& handler = Handlers().emplace_back(std::move(callback));
    AppState_LoadAppStateEvent::AddEventListener(AppState_LoadAppStateEvent::Type::LoadAppState, handler.Listener());
    RestAPI::AppStateService()->LoadAppState(slotNumber, stateName, RestAPI::Token);
}

void ServerCommunication::LoadGameDataCallback(const std::optional<std::string>& serializedLoadedState) {
    const SlotAnswer answer = TakeIntoTheModel(serializedLoadedState);
    if (asyncLoadCallback) asyncLoadCallback(answer);
}

ServerCommunication::SlotAnswer ServerCommunication::TakeIntoTheModel(const std::optional<std::string>& state) {
    if (!state) return Tell(std::nullopt, SlotAnswer::CannotTell);
    if (state->empty()) return Tell(state, SlotAnswer::Empty);
    if (!GameData::IsRecordText(*state)) {
        engine::Log::Error("The cloud save is not a saved game of this game; it is left as it is");
        return Tell(std::nullopt, SlotAnswer::CannotTell);
    }
    // After a reset not yet acknowledged, the model is the whole truth: the slot's older levels stay out.
    GameDataManager* manager = GameDataManager::Instance();
    const bool resetWaiting = manager && CloudSaveQueue::Of(*manager).ModelReplacesTheSlot();
    if (GameData::Owner() == SignedInOwner() && !resetWaiting) GameData::LoadSavableDataFromJsonString(*state);
    return Tell(state, SlotAnswer::Saved);
}

// The save manager's server side: through its cloud save queue.

void GameDataManager::WriteDataToServer() {
    if (WritesDisabled()) {
        engine::Log::Info("Saving is off for a level opened directly; the cloud slot is not touched");
        return;
    }
    CloudSaveQueue::Of(*this).Save();
}

void GameDataManager::DeleteDataOnServer() {
    if (WritesDisabled()) return;
    CloudSaveQueue::Of(*this).Remove();
}
