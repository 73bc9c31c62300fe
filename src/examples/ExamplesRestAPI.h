#pragma once
// The exerciser component: drives gateway operations one after another and logs each outcome.
// The harness runs its test chains through it; the save manager's object carries one too, through
// which the game saves and removes its cloud slot.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "network/data/Credentials.h"
#include "network/events/AppConfigEvents.h"
#include "network/events/AppStateEvents.h"
#include "network/events/RankingEvents.h"
#include "network/events/TokenEvents.h"

namespace Game {

class ExamplesRestAPI : public engine::Behaviour {
public:
    enum class TestService { Disabled = 0, Token = 1, AppConfig = 2, ServerStatus = 3, AppState = 4, Ranking = 5, Metric = 6 };
    using OptionalText = std::optional<std::string>;

    /// The test chain the handlers continue; Disabled on the save manager's object.
    TestService Service = TestService::Disabled;
    Orvane::Network::Data::Credentials Credentials;
    int32_t cycle = 0;

    /// Starts a service's chain with CreateToken. The chains share the gateway state (one of them
    /// kills the token), so a test asked for while another runs starts when that one finishes.
    void Test(TestService service, Orvane::Network::Data::Credentials credentials = {});
    /// A chain is running.
    bool IsTesting() const { return testing_; }

    /// Saves one named state into a slot; the token is sent, never logged.
    void SaveAppState(int32_t slotNumber, const std::string& metaData, const std::string& stateName,
                      const std::string& state, const OptionalText& token);
    void RemoveAppState(int32_t slotNumber, const OptionalText& token);

    void SaveAppStateHandler(const Orvane::Network::Events::AppState_SaveAppStateEvent::Response& response);
    void RemoveAppStateHandler(const Orvane::Network::Events::AppState_RemoveAppStateEvent::Response& response);

    /// A status word in its console colour; any other word in bold blue.
    static std::string ColorIt(std::string_view text);
    static const char* ServiceName(TestService service);

    // The steps of the harness's chains and their handlers.
    void CreateToken();
    void GetStatus(const OptionalText& token);
    void Login(const Orvane::Network::Data::Credentials& credentials, const OptionalText& token);
    void CreateSwitchUserToken(int32_t secret, const OptionalText& token);
    void KillToken(const OptionalText& token);
    void ApplySwitchUserToken(int32_t clientIdHash, const OptionalText& switchUserToken, const OptionalText& token);
    void UpdateSwitchUserTokens(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                                const OptionalText& token);
    void GetAppConfig(const OptionalText& token);
    void GetServerStatus(const OptionalText& token);
    void GetAppStates(const OptionalText& token);
    void LoadAppState(int32_t slotNumber, const OptionalText& stateName, const OptionalText& token);
    void SaveRank(int32_t slotNumber, int32_t score, const OptionalText& token);
    void GetRanking(const OptionalText& token);
    void IncrementCounter(const OptionalText& key, int32_t increment, const OptionalText& token);
    void GetCounter(const OptionalText& key, const OptionalText& token);

    void CreateTokenHandler(const Orvane::Network::Events::Token_CreateTokenEvent::Response& response);
    void GetStatusHandler(const Orvane::Network::Events::Token_GetStatusEvent::Response& response);
    void LoginHandler(const Orvane::Network::Events::Token_LoginEvent::Response& response);
    void CreateSwitchUserTokenHandler(const Orvane::Network::Events::Token_CreateSwitchUserTokenEvent::Response& response);
    void KillTokenHandler(const Orvane::Network::Events::Token_KillTokenEvent::Response& response);
    void ApplySwitchUserTokenHandler(const Orvane::Network::Events::Token_ApplySwitchUserTokenEvent::Response& response);
    void UpdateSwitchUserTokensHandler(
        const Orvane::Network::Events::Token_UpdateSwitchUserTokensEvent::Response& response);
    void GetAppConfigHandler(const Orvane::Network::Events::AppConfig_GetAppConfigEvent::Response& response);
    void GetServerStatusHandler(const Orvane::Network::Events::ServerStatus_GetServerStatusEvent::Response& response);
    void GetAppStatesHandler(const Orvane::Network::Events::AppState_GetAppStatesEvent::Response& response);
    void LoadAppStateHandler(const Orvane::Network::Events::AppState_LoadAppStateEvent::Response& response);
    void SaveRankHandler(const Orvane::Network::Events::Ranking_SaveRankEvent::Response& response);
    void GetRankingHandler(const Orvane::Network::Events::Ranking_GetRankingEvent::Response& response);
    void IncrementCounterHandler(const Orvane::Network::Events::Metric_IncrementCounterEvent::Response& response);
    void GetCounterHandler(const Orvane::Network::Events::Metric_GetCounterEvent::Response& response);

private:
    template <class Channel, class Client, class Call>
    void Send(const std::string& line, Client* service, void (ExamplesRestAPI::*handler)(const typename Channel::Response&),
              Call call);
    template <class Channel>
    void Received(void (ExamplesRestAPI::*handler)(const typename Channel::Response&));
    /// The chain's end: "Finish", then the next test asked for.
    void Finish();

    bool testing_ = false;
    std::deque<std::pair<TestService, Orvane::Network::Data::Credentials>> pending_;
};

}  // namespace Game
