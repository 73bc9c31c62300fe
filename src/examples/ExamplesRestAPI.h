#pragma once
// The exerciser component: drives gateway operations one after another and logs each outcome.
// The save manager's object carries one too, through which the game saves and removes its cloud
// slot.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "network/data/Credentials.h"
#include "network/events/AppStateEvents.h"

namespace Game {

class ExamplesRestAPI : public engine::Behaviour {
public:
    enum class TestService { Disabled = 0, Token = 1, AppConfig = 2, ServerStatus = 3, AppState = 4, Ranking = 5, Metric = 6 };

    /// The test chain the handlers continue; Disabled on the save manager's object.
    TestService Service = TestService::Disabled;
    Orvane::Network::Data::Credentials Credentials;
    int32_t cycle = 0;

    /// Saves one named state into a slot; the token is sent, never logged.
    void SaveAppState(int32_t slotNumber, const std::string& metaData, const std::string& stateName,
                      const std::string& state, const std::optional<std::string>& token);
    void RemoveAppState(int32_t slotNumber, const std::optional<std::string>& token);

    void SaveAppStateHandler(const Orvane::Network::Events::AppState_SaveAppStateEvent::Response& response);
    void RemoveAppStateHandler(const Orvane::Network::Events::AppState_RemoveAppStateEvent::Response& response);

    /// A status word in its console colour; any other word in bold blue.
    static std::string ColorIt(std::string_view text);
};

}  // namespace Game
