#include "examples/ExamplesRestAPI.h"

#include "engine/log/Log.h"
#include "network/AppState.h"
#include "network/RestAPI.h"

namespace Game {

using namespace Orvane::Network;
using Events::AppState_RemoveAppStateEvent;
using Events::AppState_SaveAppStateEvent;

namespace {

template <class Response>
std::string OutcomeLine(std::string_view handler, const Response& response) {
    return "AppState: " + std::string(handler) +
           " eventStatus: " + ExamplesRestAPI::ColorIt(Events::StatusName(response.eventStatus)) +
           ", status: " + response.status.value_or("") + ", code: " + std::to_string(response.code) +
           ", error: " + response.error.value_or("");
}

}  // namespace

void ExamplesRestAPI::SaveAppState(int32_t slotNumber, const std::string& metaData, const std::string& stateName,
                                   const std::string& state, const std::optional<std::string>& token) {
    engine::Log::Info("AppState: SaveAppState slotNumber: " + std::to_string(slotNumber) + ", metaData: " + metaData +
                      ", stateName: " + stateName + ", state: " + state);
    AppState* service = RestAPI::AppStateService();
    if (!service) {
        engine::Log::Warning("AppState: SaveAppState - there is no app-state service; nothing was saved");
        return;
    }
    AppState_SaveAppStateEvent::AddEventListener(
        AppState_SaveAppStateEvent::Type::SaveAppState,
        AppState_SaveAppStateEvent::ListenerType::Of(this, &ExamplesRestAPI::SaveAppStateHandler));
    service->SaveAppState(slotNumber, metaData, Data::StateData(stateName, state), token);
}

void ExamplesRestAPI::SaveAppStateHandler(const AppState_SaveAppStateEvent::Response& response) {
    engine::Log::Info(OutcomeLine("SaveAppStateHandler", response));
    AppState_SaveAppStateEvent::RemoveEventListener(
        AppState_SaveAppStateEvent::Type::SaveAppState,
        AppState_SaveAppStateEvent::ListenerType::Of(this, &ExamplesRestAPI::SaveAppStateHandler));
}

void ExamplesRestAPI::RemoveAppState(int32_t slotNumber, const std::optional<std::string>& token) {
    engine::Log::Info("AppState: RemoveAppState");
    AppState* service = RestAPI::AppStateService();
    if (!service) {
        engine::Log::Warning("AppState: RemoveAppState - there is no app-state service; nothing was removed");
        return;
    }
    AppState_RemoveAppStateEvent::AddEventListener(
        AppState_RemoveAppStateEvent::Type::RemoveAppState,
        AppState_RemoveAppStateEvent::ListenerType::Of(this, &ExamplesRestAPI::RemoveAppStateHandler));
    service->RemoveAppState(slotNumber, token);
}

void ExamplesRestAPI::RemoveAppStateHandler(const AppState_RemoveAppStateEvent::Response& response) {
    engine::Log::Info(OutcomeLine("RemoveAppStateHandler", response));
    AppState_RemoveAppStateEvent::RemoveEventListener(
        AppState_RemoveAppStateEvent::Type::RemoveAppState,
        AppState_RemoveAppStateEvent::ListenerType::Of(this, &ExamplesRestAPI::RemoveAppStateHandler));
    engine::Log::Info(ColorIt("Finish"));
}

std::string ExamplesRestAPI::ColorIt(std::string_view text) {
    const std::string word(text);
    if (word == "Ok") return "<color=#A6AE3A>" + word + "</color>";
    if (word == "Error") return "<color=#E34444>" + word + "</color>";
    if (word == "NetworkError") return "<color=#F46C30>" + word + "</color>";
    if (word == "HttpError") return "<color=#FFA300>" + word + "</color>";
    return "<b><color=#4B88CF>" + word + "</color></b>";
}

}  // namespace Game
