// The harness's test chains: each step sends one operation with the current token; its handler
// logs the outcome and starts the next step of the running Service whatever the result.
#include <cstdio>

#include "core/PlayerApp.h"
#include "examples/ExamplesSteps.h"
#include "network/AppConfig.h"
#include "network/AppState.h"
#include "network/Metric.h"
#include "network/Ranking.h"
#include "network/RestAPI.h"
#include "network/ServerStatus.h"
#include "network/Token.h"

namespace Game {

using namespace Orvane::Network;
using namespace Orvane::Network::Events;

namespace {

std::string DateTimeText(const LocalDateTime& t) {
    // Room for the usual 23 characters and the terminator, such as "2024-03-05 07:08:09.045".
    // snprintf cuts off anything longer instead of writing past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

}  // namespace

// Token

void ExamplesRestAPI::CreateToken() {
    // First step of every chain, and also the token chain's step after KillToken. The UUID is read
    // from RestAPI when the call runs, so nothing is captured.
    Send<Token_CreateTokenEvent>("Token: CreateToken", RestAPI::TokenService(), &ExamplesRestAPI::CreateTokenHandler,
                                 [](Token& service) { service.CreateToken(RestAPI::UUID()); });
}

// The point where the chains part. Each service's path from here must end in Finish, since that
// alone clears testing_ and starts the next waiting test; a new TestService value needs such a
// path too.
void ExamplesRestAPI::CreateTokenHandler(const Token_CreateTokenEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Token", "CreateTokenHandler", response));
    Received<Token_CreateTokenEvent>(&ExamplesRestAPI::CreateTokenHandler);
    // Taken before the increment, because the token chain comes through here twice. The first
    // answer sees cycle 0 and goes to GetStatus; after KillToken the second sees 1 and goes to
    // ApplySwitchUserToken. Test sets cycle to 0, so tokens counted by earlier chains do not shift
    // this.
    const bool firstAnswer = cycle == 0;
    ++cycle;
    switch (Service) {
        case TestService::Token:
            if (firstAnswer) GetStatus(RestAPI::Token);
            else ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken, RestAPI::Token);
            break;
        case TestService::AppConfig: GetAppConfig(RestAPI::Token); break;
        case TestService::ServerStatus: GetServerStatus(RestAPI::Token); break;
        case TestService::AppState:
        // These two chains share the login and part again in LoginHandler, using the credentials
        // that Test stored.
        case TestService::Ranking: Login(Credentials, RestAPI::Token); break;
        // Needs no login step. The key is the same one that IncrementCounterHandler reads back.
        case TestService::Metric: IncrementCounter("teamScore.red", 1, RestAPI::Token); break;
        // No chain is running, so a token created on its own is logged and nothing follows.
        case TestService::Disabled: break;
    }
}

// The lambda holds token by reference, as most steps here do with their arguments. It is valid
// only until this method returns, so a Send that kept the call for later would read dangling
// references.
void ExamplesRestAPI::GetStatus(const OptionalText& token) {
    Send<Token_GetStatusEvent>("Token: GetStatus", RestAPI::TokenService(), &ExamplesRestAPI::GetStatusHandler,
                               [&](Token& service) { service.GetStatus(token); });
}

void ExamplesRestAPI::GetStatusHandler(const Token_GetStatusEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Token", "GetStatusHandler", response));
    Received<Token_GetStatusEvent>(&ExamplesRestAPI::GetStatusHandler);
    // Second step of the token chain; no other chain asks for the status.
    if (Service == TestService::Token) Login(Credentials, RestAPI::Token);
}

void ExamplesRestAPI::Login(const Data::Credentials& credentials, const OptionalText& token) {
    // Logs the user name but not the password; a missing name is logged as empty text.
    Send<Token_LoginEvent>("Token: Login user: " + credentials.user.value_or(""), RestAPI::TokenService(),
                           &ExamplesRestAPI::LoginHandler, [&](Token& service) {
                               // The third argument tells the service whether this is a web build.
                               service.Login(credentials, token, Orvane::Core::PlayerApp::WebGLPlatform());
                           });
}

void ExamplesRestAPI::LoginHandler(const Token_LoginEvent::Response& response) {
    // The logged flag is read from RestAPI's shared state, not from the response.
    engine::Log::Info(OutcomeLine("Token", "LoginHandler", response) +
                      ", logged: " + (RestAPI::UserLogged ? "true" : "false"));
    Received<Token_LoginEvent>(&ExamplesRestAPI::LoginHandler);
    switch (Service) {
        // The token chain uses its login to obtain a switch-user token, which it applies after
        // killing the current token.
        case TestService::Token: CreateSwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::Token); break;
        // Slot 0 is used throughout this chain: it is saved here, then listed, loaded and finally
        // removed.
        case TestService::AppState: SaveAppState(0, "Meta", "Test", "To je zase stav...", RestAPI::Token); break;
        // The ranking chain first fills slot 0, because SaveAppStateHandler then saves a rank for
        // that same slot. It has no remove step, so it does not delete the slot afterwards.
        case TestService::Ranking: SaveAppState(0, "Rankeros", "Rank", "it bejby...", RestAPI::Token); break;
        // The remaining services never log in, so they have no step to continue with here.
        default: break;
    }
}

// The chain passes RestAPI::SwitchTokenKey() as secret, and later gives the same key to
// ApplySwitchUserToken and UpdateSwitchUserTokens as clientIdHash.
void ExamplesRestAPI::CreateSwitchUserToken(int32_t secret, const OptionalText& token) {
    Send<Token_CreateSwitchUserTokenEvent>("Token: CreateSwitchUserToken", RestAPI::TokenService(),
                                           &ExamplesRestAPI::CreateSwitchUserTokenHandler,
                                           [&](Token& service) { service.CreateSwitchUserToken(secret, token); });
}

void ExamplesRestAPI::CreateSwitchUserTokenHandler(const Token_CreateSwitchUserTokenEvent::Response& response) {
    // Adds the login and user id to the outcome; a missing login is logged as empty text.
    engine::Log::Info(OutcomeLine("Token", "CreateSwitchUserTokenHandler", response) +
                      ", login: " + response.login.value_or("") + ", userId: " + std::to_string(response.userId));
    Received<Token_CreateSwitchUserTokenEvent>(&ExamplesRestAPI::CreateSwitchUserTokenHandler);
    // The token is killed on purpose, so that the chain can go on to apply the switch-user token
    // under a newly requested one.
    if (Service == TestService::Token) KillToken(RestAPI::Token);
}

void ExamplesRestAPI::KillToken(const OptionalText& token) {
    Send<Token_KillTokenEvent>("Token: KillToken", RestAPI::TokenService(), &ExamplesRestAPI::KillTokenHandler,
                               [&](Token& service) { service.KillToken(token); });
}

void ExamplesRestAPI::KillTokenHandler(const Token_KillTokenEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Token", "KillTokenHandler", response));
    Received<Token_KillTokenEvent>(&ExamplesRestAPI::KillTokenHandler);
    // Sends CreateToken a second time. By now cycle is 1, so its handler takes the
    // ApplySwitchUserToken branch instead of starting the chain over with GetStatus.
    if (Service == TestService::Token) CreateToken();
}

// Takes two different tokens: switchUserToken is the one to apply, token is the current one that
// goes with the request.
void ExamplesRestAPI::ApplySwitchUserToken(int32_t clientIdHash, const OptionalText& switchUserToken,
                                           const OptionalText& token) {
    Send<Token_ApplySwitchUserTokenEvent>(
        "Token: ApplySwitchUserToken", RestAPI::TokenService(), &ExamplesRestAPI::ApplySwitchUserTokenHandler,
        [&](Token& service) { service.ApplySwitchUserToken(clientIdHash, switchUserToken, token); });
}

void ExamplesRestAPI::ApplySwitchUserTokenHandler(const Token_ApplySwitchUserTokenEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Token", "ApplySwitchUserTokenHandler", response) +
                      ", logged: " + (RestAPI::UserLogged ? "true" : "false"));
    Received<Token_ApplySwitchUserTokenEvent>(&ExamplesRestAPI::ApplySwitchUserTokenHandler);
    // Both CreateToken answers of this chain have been used, so the count returns to its starting
    // value.
    cycle = 0;
    // Sends a list of one. When RestAPI holds no switch-user token, the list still has one
    // element, an empty string.
    if (Service == TestService::Token)
        UpdateSwitchUserTokens(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken.value_or("")}, RestAPI::Token);
}

void ExamplesRestAPI::UpdateSwitchUserTokens(int32_t clientIdHash, const std::vector<std::string>& switchUserTokens,
                                             const OptionalText& token) {
    // The caller's braced list is a temporary that lives until this method returns, and the lambda
    // refers to it without copying it.
    Send<Token_UpdateSwitchUserTokensEvent>(
        "Token: UpdateSwitchUserTokens", RestAPI::TokenService(), &ExamplesRestAPI::UpdateSwitchUserTokensHandler,
        [&](Token& service) { service.UpdateSwitchUserToken(clientIdHash, switchUserTokens, token); });
}

void ExamplesRestAPI::UpdateSwitchUserTokensHandler(const Token_UpdateSwitchUserTokensEvent::Response& response) {
    std::string valid;
    // The separator is chosen while valid still holds the earlier flags, so none precedes the
    // first: flags true and false give "true, false", and an empty list gives "[]" in the log
    // line.
    for (bool flag : response.switchUserTokensValid) valid += valid.empty() ? "" : ", ", valid += flag ? "true" : "false";
    engine::Log::Info(OutcomeLine("Token", "UpdateSwitchUserTokensHandler", response) + ", valid: [" + valid + "]");
    Received<Token_UpdateSwitchUserTokensEvent>(&ExamplesRestAPI::UpdateSwitchUserTokensHandler);
    // Last step of the token chain, after two CreateToken calls and a login.
    Finish();
}

// AppConfig and ServerStatus

void ExamplesRestAPI::GetAppConfig(const OptionalText& token) {
    // Only step of its chain after CreateToken.
    Send<AppConfig_GetAppConfigEvent>("AppConfig: GetAppConfig", RestAPI::AppConfigService(),
                                      &ExamplesRestAPI::GetAppConfigHandler,
                                      [&](AppConfig& service) { service.GetAppConfig(token); });
}

void ExamplesRestAPI::GetAppConfigHandler(const AppConfig_GetAppConfigEvent::Response& response) {
    // The configuration text and its token stay out of the log.
    engine::Log::Info(OutcomeLine("AppConfig", "GetAppConfigHandler", response) +
                      ", playerName: " + response.playerName.value_or("") +
                      ", playerLogged: " + (response.playerLogged ? "true" : "false"));
    Received<AppConfig_GetAppConfigEvent>(&ExamplesRestAPI::GetAppConfigHandler);
    // Ends the chain without looking at Service, because no chain has a step after the
    // configuration.
    Finish();
}

void ExamplesRestAPI::GetServerStatus(const OptionalText& token) {
    Send<ServerStatus_GetServerStatusEvent>("ServerStatus: GetServerStatus", RestAPI::ServerStatusService(),
                                            &ExamplesRestAPI::GetServerStatusHandler,
                                            [&](ServerStatus& service) { service.GetServerStatus(token); });
}

void ExamplesRestAPI::GetServerStatusHandler(const ServerStatus_GetServerStatusEvent::Response& response) {
    // The server's time is logged twice, as the milliseconds number and as the formatted date.
    engine::Log::Info(OutcomeLine("ServerStatus", "GetServerStatusHandler", response) +
                      ", milliseconds: " + std::to_string(response.milliseconds) +
                      ", dateTime: " + DateTimeText(response.dateTime));
    Received<ServerStatus_GetServerStatusEvent>(&ExamplesRestAPI::GetServerStatusHandler);
    // The status chain is also a single step after CreateToken, so it ends here.
    Finish();
}

// AppState (the save and the remove are beside the component)

void ExamplesRestAPI::GetAppStates(const OptionalText& token) {
    Send<AppState_GetAppStatesEvent>("AppState: GetAppStates", RestAPI::AppStateService(),
                                     &ExamplesRestAPI::GetAppStatesHandler,
                                     [&](AppState& service) { service.GetAppStates(token); });
}

void ExamplesRestAPI::GetAppStatesHandler(const AppState_GetAppStatesEvent::Response& response) {
    engine::Log::Info(OutcomeLine("AppState", "GetAppStatesHandler", response));
    std::string slots;
    // Builds one text for all slots, two lines each: slot 0 with metadata "Meta" gives
    // "SlotNumber: 0" and then "Metadata: Meta". Missing metadata leaves its line with the label
    // alone.
    for (const Data::SlotMetadata& slot : response.slots)
        slots += "SlotNumber: " + std::to_string(slot.slotNumber) + "\nMetadata: " + slot.metadata.value_or("") + "\n";
    // With no slots in the answer, the outcome line above is the only one logged.
    if (!slots.empty()) engine::Log::Info(slots);
    Received<AppState_GetAppStatesEvent>(&ExamplesRestAPI::GetAppStatesHandler);
    // Loads slot 0 whatever the list contained; the slots received are logged but do not steer the
    // chain.
    if (Service == TestService::AppState) LoadAppState(0, "test", RestAPI::Token);
}

void ExamplesRestAPI::LoadAppState(int32_t slotNumber, const OptionalText& stateName, const OptionalText& token) {
    // A missing state name is logged as empty text, while the service still receives the optional
    // itself.
    Send<AppState_LoadAppStateEvent>(
        "AppState: LoadAppState slotNumber: " + std::to_string(slotNumber) + ", stateName: " + stateName.value_or(""),
        RestAPI::AppStateService(), &ExamplesRestAPI::LoadAppStateHandler,
        [&](AppState& service) { service.LoadAppState(slotNumber, stateName, token); });
}

void ExamplesRestAPI::LoadAppStateHandler(const AppState_LoadAppStateEvent::Response& response) {
    // The loaded state text goes into the log in full, with a missing one shown as empty.
    engine::Log::Info(OutcomeLine("AppState", "LoadAppStateHandler", response) +
                      ", state: " + response.state.value_or(""));
    Received<AppState_LoadAppStateEvent>(&ExamplesRestAPI::LoadAppStateHandler);
    // Removes the slot that LoginHandler's step saved. RemoveAppStateHandler then calls Finish,
    // which closes this chain.
    if (Service == TestService::AppState) RemoveAppState(0, RestAPI::Token);
}

// Ranking

void ExamplesRestAPI::SaveRank(int32_t slotNumber, int32_t score, const OptionalText& token) {
    // In the ranking chain this runs with slot 0 and score 123, right after the state for that
    // slot was saved.
    Send<Ranking_SaveRankEvent>(
        "Ranking: SaveRank slotNumber: " + std::to_string(slotNumber) + ", score: " + std::to_string(score),
        RestAPI::RankingService(), &ExamplesRestAPI::SaveRankHandler,
        [&](Ranking& service) { service.SaveRank(slotNumber, score, token); });
}

void ExamplesRestAPI::SaveRankHandler(const Ranking_SaveRankEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Ranking", "SaveRankHandler", response) +
                      ", credit: " + std::to_string(response.credit));
    Received<Ranking_SaveRankEvent>(&ExamplesRestAPI::SaveRankHandler);
    // The ranking is requested after the rank has been answered, so the two operations do not
    // overlap.
    if (Service == TestService::Ranking) GetRanking(RestAPI::Token);
}

void ExamplesRestAPI::GetRanking(const OptionalText& token) {
    Send<Ranking_GetRankingEvent>("Ranking: GetRanking", RestAPI::RankingService(),
                                  &ExamplesRestAPI::GetRankingHandler,
                                  [&](Ranking& service) { service.GetRanking(token); });
}

void ExamplesRestAPI::GetRankingHandler(const Ranking_GetRankingEvent::Response& response) {
    // Logs the outcome alone; the ranking entries are not printed.
    engine::Log::Info(OutcomeLine("Ranking", "GetRankingHandler", response));
    Received<Ranking_GetRankingEvent>(&ExamplesRestAPI::GetRankingHandler);
    // End of the ranking chain: token, login, state, rank, then the ranking itself.
    Finish();
}

// Metric

void ExamplesRestAPI::IncrementCounter(const OptionalText& key, int32_t increment, const OptionalText& token) {
    // The service receives key as an optional; only the log line replaces a missing key with empty
    // text.
    Send<Metric_IncrementCounterEvent>(
        "Metric: IncrementCounter key: " + key.value_or("") + ", increment: " + std::to_string(increment),
        RestAPI::MetricService(), &ExamplesRestAPI::IncrementCounterHandler,
        [&](Metric& service) { service.IncrementCounter(key, increment, token); });
}

void ExamplesRestAPI::IncrementCounterHandler(const Metric_IncrementCounterEvent::Response& response) {
    engine::Log::Info(OutcomeLine("Metric", "IncrementCounterHandler", response));
    Received<Metric_IncrementCounterEvent>(&ExamplesRestAPI::IncrementCounterHandler);
    // Must name the key that CreateTokenHandler incremented, so that the count logged next belongs
    // to that counter.
    if (Service == TestService::Metric) GetCounter("teamScore.red", RestAPI::Token);
}

void ExamplesRestAPI::GetCounter(const OptionalText& key, const OptionalText& token) {
    Send<Metric_GetCounterEvent>("Metric: GetCounter key: " + key.value_or(""), RestAPI::MetricService(),
                                 &ExamplesRestAPI::GetCounterHandler,
                                 [&](Metric& service) { service.GetCounter(key, token); });
}

void ExamplesRestAPI::GetCounterHandler(const Metric_GetCounterEvent::Response& response) {
    // The key is logged from the response, not from the request, and shows as empty when the
    // answer carries none.
    engine::Log::Info(OutcomeLine("Metric", "GetCounterHandler", response) + ", key: " + response.key.value_or("") +
                      ", count: " + std::to_string(response.count));
    Received<Metric_GetCounterEvent>(&ExamplesRestAPI::GetCounterHandler);
    // End of the metric chain. Examples asks for this test last, so the queue is normally empty by
    // now and Finish starts nothing more.
    Finish();
}

}  // namespace Game
