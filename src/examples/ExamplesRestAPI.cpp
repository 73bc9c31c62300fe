/*
 * Runs test chains one at a time and holds the save and remove steps that the game uses too. Test
 * stores the service and credentials as the chain's state and sends CreateToken; each handler then
 * reads Service to pick the next step. A chain ends in Finish, which starts the oldest waiting
 * test. With Service left at Disabled, a save or a remove stands alone and leads to no further
 * step.
 */
#include "examples/ExamplesRestAPI.h"

#include "engine/log/Log.h"
#include "examples/ExamplesSteps.h"
#include "network/AppState.h"
#include "network/RestAPI.h"

namespace Game {

using namespace Orvane::Network;
using Events::AppState_RemoveAppStateEvent;
using Events::AppState_SaveAppStateEvent;

const char* ExamplesRestAPI::ServiceName(TestService service) {
    switch (service) {
        case TestService::Disabled: return "Disabled";
        case TestService::Token: return "Token";
        case TestService::AppConfig: return "AppConfig";
        case TestService::ServerStatus: return "ServerStatus";
        case TestService::AppState: return "AppState";
        case TestService::Ranking: return "Ranking";
        case TestService::Metric: return "Metric";
    }
    // Reached only by a value outside the enumeration, since every named one returns above.
    return "?";
}

void ExamplesRestAPI::Test(TestService service, Data::Credentials credentials) {
    // One chain at a time: Service, Credentials and cycle are single fields, and a second start
    // would overwrite them under the running chain.
    if (testing_) {
        pending_.emplace_back(service, std::move(credentials));
        return;
    }
    testing_ = true;
    Service = service;
    Credentials = std::move(credentials);
    // The other chains' tokens counted too: a token test asked for after them starts afresh.
    cycle = 0;
    engine::Log::Info(ColorIt(ServiceName(service)));
    CreateToken();
}

void ExamplesRestAPI::Finish() {
    engine::Log::Info(ColorIt("Finish"));
    // Cleared before Test is called below, because Test would otherwise put the request back into
    // the queue and nothing would run.
    testing_ = false;
    if (pending_.empty()) return;
    // Moved out before pop_front destroys the element, so service and credentials remain valid for
    // the call.
    auto [service, credentials] = std::move(pending_.front());
    pending_.pop_front();
    Test(service, std::move(credentials));
}

void ExamplesRestAPI::SaveAppState(int32_t slotNumber, const std::string& metaData, const std::string& stateName,
                                   const std::string& state, const OptionalText& token) {
    // The logged line includes the metadata and the full state text. The lambda captures the
    // parameters by reference, so it must run before this method returns.
    Send<AppState_SaveAppStateEvent>(
        "AppState: SaveAppState slotNumber: " + std::to_string(slotNumber) + ", metaData: " + metaData +
            ", stateName: " + stateName + ", state: " + state,
        RestAPI::AppStateService(), &ExamplesRestAPI::SaveAppStateHandler,
        [&](AppState& service) { service.SaveAppState(slotNumber, metaData, Data::StateData(stateName, state), token); });
}

void ExamplesRestAPI::SaveAppStateHandler(const AppState_SaveAppStateEvent::Response& response) {
    engine::Log::Info(OutcomeLine("AppState", "SaveAppStateHandler", response));
    Received<AppState_SaveAppStateEvent>(&ExamplesRestAPI::SaveAppStateHandler);
    // The ranking chain goes on to save a rank for slot 0, the slot it has just filled; the
    // app-state chain lists the slots. Disabled matches neither branch and stops here.
    if (Service == TestService::Ranking) SaveRank(0, 123, RestAPI::Token);
    else if (Service == TestService::AppState) GetAppStates(RestAPI::Token);
}

void ExamplesRestAPI::RemoveAppState(int32_t slotNumber, const OptionalText& token) {
    Send<AppState_RemoveAppStateEvent>("AppState: RemoveAppState", RestAPI::AppStateService(),
                                       &ExamplesRestAPI::RemoveAppStateHandler,
                                       [&](AppState& service) { service.RemoveAppState(slotNumber, token); });
}

void ExamplesRestAPI::RemoveAppStateHandler(const AppState_RemoveAppStateEvent::Response& response) {
    engine::Log::Info(OutcomeLine("AppState", "RemoveAppStateHandler", response));
    Received<AppState_RemoveAppStateEvent>(&ExamplesRestAPI::RemoveAppStateHandler);
    // Called whatever Service holds. Outside a test, with nothing queued, it just logs the word
    // and leaves testing_ false.
    Finish();
}

std::string ExamplesRestAPI::ColorIt(std::string_view text) {
    const std::string word(text);
    // The match is exact and case-sensitive: "Ok" gets its own colour, while "ok" would fall
    // through to bold blue.
    if (word == "Ok") return "<color=#A6AE3A>" + word + "</color>";
    if (word == "Error") return "<color=#E34444>" + word + "</color>";
    if (word == "NetworkError") return "<color=#F46C30>" + word + "</color>";
    if (word == "HttpError") return "<color=#FFA300>" + word + "</color>";
    return "<b><color=#4B88CF>" + word + "</color></b>";
}

}  // namespace Game
