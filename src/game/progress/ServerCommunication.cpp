#include "game/progress/ServerCommunication.h"

#include <list>

#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "examples/ExamplesRestAPI.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "network/AppState.h"
#include "network/RestAPI.h"
#include "network/events/AppStateEvents.h"

using Orvane::Network::RestAPI;
using Orvane::Network::Events::AppState_LoadAppStateEvent;

namespace {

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
                      ", state: " + state + "\n");
    AppState_LoadAppStateEvent::RemoveEventListener(AppState_LoadAppStateEvent::Type::LoadAppState, Listener());
    const StateCallback answer = callback;
    Forget(this);  // `this` is gone from here on
    if (response.state && response.state->empty()) {
        engine::Log::Info("response.state is empty!");
        answer(std::string());
    } else {
        engine::Log::Info("response.state=" + state);
        answer(response.state);
    }
}

// Whether a load can be answered at all: without the service, or with network services off, no
// event would ever come and the home screen would wait for good.
bool CanReachTheSlot() {
    const Orvane::Core::ApplicationConfig* config = Orvane::Core::Tamble::Config();
    const bool enabled = config && config->networkServises == RestAPI::NetworkServices::Enabled;
    return enabled && RestAPI::AppStateService();
}

}  // namespace

void ServerCommunication::ReadDataFromServer(std::function<void(bool)> onStateLoaded) {
    asyncLoadCallback = std::move(onStateLoaded);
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
        callback(std::string());
        return;
    }
    LoadStateHandler& handler = Handlers().emplace_back(std::move(callback));
    AppState_LoadAppStateEvent::AddEventListener(AppState_LoadAppStateEvent::Type::LoadAppState, handler.Listener());
    RestAPI::AppStateService()->LoadAppState(slotNumber, stateName, RestAPI::Token);
}

void ServerCommunication::LoadGameDataCallback(const std::optional<std::string>& serializedLoadedState) {
    const bool loaded = serializedLoadedState && !serializedLoadedState->empty();
    if (loaded) GameData::LoadSavableDataFromJsonString(*serializedLoadedState);
    if (asyncLoadCallback) asyncLoadCallback(loaded);
}

// The save manager's server side: through the exerciser component on its own object.

namespace {
// The exerciser belongs beside the save manager; one is added there when the scene has none, so
// the cloud slot stays within reach.
Game::ExamplesRestAPI& ExerciserOf(GameDataManager& manager) {
    if (auto* exerciser = manager.gameObject.GetComponent<Game::ExamplesRestAPI>()) return *exerciser;
    return manager.gameObject.AddComponent<Game::ExamplesRestAPI>();
}
}  // namespace

void GameDataManager::WriteDataToServer() {
    if (WritesDisabled()) {
        engine::Log::Info("Saving is off for a level opened directly; the cloud slot is not touched");
        return;
    }
    ExerciserOf(*this).SaveAppState(ServerCommunication::slotNumber, ServerCommunication::metaData,
                                    ServerCommunication::stateName, GameData::SavedDataAsJson(), RestAPI::Token);
}

void GameDataManager::DeleteDataOnServer() {
    ExerciserOf(*this).RemoveAppState(ServerCommunication::slotNumber, RestAPI::Token);
}
