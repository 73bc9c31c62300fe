// Every operation against a scripted server: the same table of exchanges, and what each one
// turns into on the operation's channel.
#include <functional>
#include <string>
#include <vector>

#include "network/AppConfig.h"
#include "network/AppState.h"
#include "network/Metric.h"
#include "NetworkFixture.h"
#include "Probe.h"
#include "network/Ranking.h"
#include "network/RestAPI.h"
#include "ScriptedServer.h"
#include "network/ServerStatus.h"
#include "network/Token.h"
#include "network/events/AppConfigEvents.h"
#include "network/events/AppStateEvents.h"
#include "network/events/RankingEvents.h"
#include "network/events/TokenEvents.h"

using namespace Orvane::Network;
using namespace Orvane::Network::Events;
using nettest::Outcome;

namespace {

// One row for each operation: how to listen on its channel, how to call it, and two answers that
// fall on either side of its error test. The strings are compared with the event letter for
// letter, so they must follow the exact text the operation reports. Each row is crossed with the
// exchanges of Table(), which take from it the answer and the expected text they need.
struct Probe {
    std::string operation;
    std::string service;
    // A plain function pointer is enough here, because each row names one instance of the Watch
    // template and has nothing to capture.
    void (*watch)(Outcome&);
    std::function<void()> call;
    std::string errorData;    // fails the operation's error test
    std::string errorStatus;  // the event's status for it
    std::string okData;       // passes it, though it spells the error word differently
    std::string okStatus;
    // Rows that stop before this field get the default through aggregate initialisation. KillToken
    // is the one row that fills it, since its event carries a text of its own.
    std::string networkErrorStatus = "Network error";
};

// A fixed token keeps the rows independent of RestAPI::Token, which some of these operations
// change.
const OptionalText kToken = std::string("token-under-test");

// The error test is an exact, case-sensitive match, and four rows do not use the word "ERROR" for
// it. Login fails on "fail", GetStatus on "dead" and KillToken on "noaction". CreateToken fails on
// an answer without flashvars, even when its status is "ok"; its good answer has no status and
// gives an empty event text.
std::vector<Probe> AllOperations() {
    const std::string error = R"({"status":"ERROR"})";
    // In lower case the word is no error: the operation ends as Ok and hands "error" on as its
    // status text.
    const std::string lower = R"({"status":"error"})";
    return {
        {"Login", "Token", nettest::Watch<Token_LoginEvent>,
         [] { RestAPI::TokenService()->Login(Data::Credentials("u", "p"), kToken, true); }, R"({"status":"fail"})",
         "fail", lower, "error"},
        {"CreateToken", "Token", nettest::Watch<Token_CreateTokenEvent>,
         [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); }, R"({"status":"ok"})",
         "Application with given UUID not found!", R"({"flashvars":{"token":"t","sessionTicket":7}})", ""},
        {"GetStatus", "Token", nettest::Watch<Token_GetStatusEvent>, [] { RestAPI::TokenService()->GetStatus(kToken); },
         R"({"tokenStatus":"dead"})", "dead", R"({"tokenStatus":"DEAD"})", "DEAD"},
        {"KillToken", "Token", nettest::Watch<Token_KillTokenEvent>, [] { RestAPI::TokenService()->KillToken(kToken); },
         R"({"tokenStatus":"noaction"})", "noaction", R"({"tokenStatus":"Noaction"})", "Noaction", "Netrown error"},
        {"CreateSwitchUserToken", "Token", nettest::Watch<Token_CreateSwitchUserTokenEvent>,
         [] { RestAPI::TokenService()->CreateSwitchUserToken(5, kToken); }, error, "ERROR", lower, "error"},
        {"ApplySwitchUserToken", "Token", nettest::Watch<Token_ApplySwitchUserTokenEvent>,
         [] { RestAPI::TokenService()->ApplySwitchUserToken(5, std::string("s"), kToken); }, error, "ERROR", lower,
         "error"},
        {"UpdateSwitchUserToken", "Token", nettest::Watch<Token_UpdateSwitchUserTokensEvent>,
         [] { RestAPI::TokenService()->UpdateSwitchUserToken(5, {"s"}, kToken); }, error, "ERROR", lower, "error"},
        {"GetAppConfig", "AppConfig", nettest::Watch<AppConfig_GetAppConfigEvent>,
         [] { RestAPI::AppConfigService()->GetAppConfig(kToken); }, error, "ERROR", lower, "error"},
        {"GetServerStatus", "ServerStatus", nettest::Watch<ServerStatus_GetServerStatusEvent>,
         [] { RestAPI::ServerStatusService()->GetServerStatus(kToken); }, error, "ERROR", lower, "error"},
        {"GetAppStates", "AppState", nettest::Watch<AppState_GetAppStatesEvent>,
         [] { RestAPI::AppStateService()->GetAppStates(kToken); }, error, "ERROR", lower, "error"},
        {"LoadAppState", "AppState", nettest::Watch<AppState_LoadAppStateEvent>,
         [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), kToken); }, error, "ERROR",
         lower, "error"},
        {"SaveAppState", "AppState", nettest::Watch<AppState_SaveAppStateEvent>,
         [] { RestAPI::AppStateService()->SaveAppState(0, std::string("m"), Data::StateData("n", "s"), kToken); },
         error, "ERROR", lower, "error"},
        {"RemoveAppState", "AppState", nettest::Watch<AppState_RemoveAppStateEvent>,
         [] { RestAPI::AppStateService()->RemoveAppState(0, kToken); }, error, "ERROR", lower, "error"},
        {"GetRanking", "Ranking", nettest::Watch<Ranking_GetRankingEvent>,
         [] { RestAPI::RankingService()->GetRanking(kToken); }, error, "ERROR", lower, "error"},
        {"SaveRank", "Ranking", nettest::Watch<Ranking_SaveRankEvent>,
         [] { RestAPI::RankingService()->SaveRank(1, 250, kToken); }, error, "ERROR", lower, "error"},
        {"GetCounter", "Metric", nettest::Watch<Metric_GetCounterEvent>,
         [] { RestAPI::MetricService()->GetCounter(std::string("k"), kToken); }, error, "ERROR", lower, "error"},
        {"IncrementCounter", "Metric", nettest::Watch<Metric_IncrementCounterEvent>,
         [] { RestAPI::MetricService()->IncrementCounter(std::string("k"), 1, kToken); }, error, "ERROR", lower,
         "error"},
    };
}

enum class Expect { Event, NoEvent };

// One way a call can go, with what the operation's event must then hold. The script and the
// expected text are functions of the probe, so a single row serves operations whose error words
// differ.
struct Exchange {
    std::string name;
    std::function<void(nettest::ScriptedServer&, const Probe&)> script;
    bool refused = false;
    Expect expect = Expect::Event;
    EventStatus status = EventStatus::Ok;
    // Left null in the NoEvent rows, so it may be called only once an event is expected; calling
    // an empty std::function throws.
    std::function<std::string(const Probe&)> statusText;
    bool errorText = false;
    // Zero stands for a call that got no HTTP status, as with the refused connection. The NoEvent
    // rows also hold 0, but there it is not compared.
    int64_t code = 200;
};

// The 500 row sends the operation's good answer, to show that the HTTP status decides before the
// body counts. The oversized row sends 8 * 1048576 + 1 = 8388609 bytes, one more than 8 MiB, and
// expects a network error that still carries code 200. Empty or broken envelopes raise no event at
// all.
std::vector<Exchange> Table() {
    using S = nettest::ScriptedServer;
    // The refused row scripts nothing, because its call goes to the closed port and not to this
    // server.
    const auto none = [](S&, const Probe&) {};
    return {
        {"refused connection", none, true, Expect::Event, EventStatus::NetworkError,
         [](const Probe& p) { return p.networkErrorStatus; }, true, 0},
        {"404", [](S& s, const Probe&) { s.Answer({404, "not here"}); }, false, Expect::Event, EventStatus::HttpError,
         [](const Probe&) { return std::string("Http error"); }, true, 404},
        {"500 whatever its body", [](S& s, const Probe& p) { s.AnswerData(p.okData, 500); }, false, Expect::Event,
         EventStatus::HttpError, [](const Probe&) { return std::string("Http error"); }, true, 500},
        {"error answer", [](S& s, const Probe& p) { s.AnswerData(p.errorData); }, false, Expect::Event,
         EventStatus::Error, [](const Probe& p) { return p.errorStatus; }, false, 200},
        {"the word spelt otherwise", [](S& s, const Probe& p) { s.AnswerData(p.okData); }, false, Expect::Event,
         EventStatus::Ok, [](const Probe& p) { return p.okStatus; }, false, 200},
        {"empty bodies", [](S& s, const Probe&) { s.Answer({200, R"({"version":3,"headers":[],"bodies":[]})"}); },
         false, Expect::NoEvent, EventStatus::Ok, nullptr, false, 0},
        {"empty data", [](S& s, const Probe&) { s.Answer({200, R"({"version":3,"headers":[],"bodies":[{"data":[]}]})"}); },
         false, Expect::NoEvent, EventStatus::Ok, nullptr, false, 0},
        {"an answer past 8 MiB", [](S& s, const Probe&) { s.Answer({200, std::string((size_t{8} << 20) + 1, ' ')}); },
         false, Expect::Event, EventStatus::NetworkError, [](const Probe& p) { return p.networkErrorStatus; }, true,
         200},
        {"broken JSON", [](S& s, const Probe&) { s.Answer({200, R"({"version":3,"bodies":[{"data":[{"status)"}); },
         false, Expect::NoEvent, EventStatus::Ok, nullptr, false, 0},
    };
}

class DecisionTable : public nettest::NetworkFixture {};

// Runs 17 operations through 9 exchanges, 153 calls in all, on one core and one server. A failed
// ASSERT ends the whole test, so the pairs after it are not tried.
TEST_F(DecisionTable, EveryOperationTurnsEachExchangeIntoItsOutcome) {
    nettest::ScriptedServer server;
    StartCore(Config(server.Host()));
    const std::string refusedHost = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort());
    for (const Probe& probe : AllOperations()) {
        Outcome outcome;
        probe.watch(outcome);
        for (const Exchange& exchange : Table()) {
            // Names the operation and the exchange in a failure message, as the same checks run
            // for every pair.
            SCOPED_TRACE(probe.operation + ": " + exchange.name);
            // The host is set before each call, since the refused row would otherwise leave the
            // next rows pointing at the closed port.
            RestAPI::Settings.testHost = exchange.refused ? refusedHost : server.Host();
            exchange.script(server, probe);
            // Assigning a new value clears the last result but keeps the object that the watcher
            // was given by reference.
            outcome = Outcome();
            log.Clear();
            const size_t before = server.RequestCount();
            probe.call();
            // Waits for the call to finish and not for an event, because some rows expect none.
            ASSERT_TRUE(Settle());
            if (!exchange.refused) {
                // Exactly one request may arrive, so a silent retry would fail here. The ASSERT
                // also guards back() below, which must not be called on an empty list.
                ASSERT_EQ(server.RequestCount(), before + 1);
                const nettest::Received sent = server.Requests().back();
                EXPECT_EQ(sent.path, "/rest/" + probe.service + "/amfJson");
                EXPECT_EQ(sent.contentType, "application/json");
            }
            // With no event, the log line naming the service and operation is the only trace of
            // the answer. The row ends here because its statusText is null.
            if (exchange.expect == Expect::NoEvent) {
                EXPECT_EQ(outcome.events, 0);
                EXPECT_TRUE(log.AnyContains(probe.service + "." + probe.operation + ": "));
                EXPECT_TRUE(log.AnyContains("could not be read"));
                continue;
            }
            ASSERT_EQ(outcome.events, 1);
            EXPECT_EQ(outcome.status, exchange.status);
            EXPECT_EQ(outcome.text, exchange.statusText(probe));
            // An error text comes with network and HTTP failures only. An answer that carries the
            // operation's own error word has none.
            EXPECT_EQ(outcome.error.has_value(), exchange.errorText);
            if (exchange.errorText) {
                EXPECT_FALSE(outcome.error->empty());
            }
            EXPECT_EQ(outcome.code, exchange.code);
        }
    }
}

TEST_F(DecisionTable, AnAnswerThatNeverComesEndsAsANetworkErrorAtTheTimeOut) {
    nettest::ScriptedServer server;
    auto config = Config(server.Host());
    // Set before StartCore, and kept short so that the test does not wait long for the time-out.
    config->gateway.totalTimeoutSeconds = 0.3;
    StartCore(config);
    server.Answer({200, "", true});
    Outcome outcome;
    nettest::Watch<Ranking_GetRankingEvent>(outcome);
    RestAPI::RankingService()->GetRanking(kToken);
    ASSERT_TRUE(Pump([&] { return outcome.events > 0; }));
    EXPECT_EQ(outcome.status, EventStatus::NetworkError);
    EXPECT_EQ(outcome.text, "Network error");
    ASSERT_TRUE(outcome.error.has_value());
    // The script names status 200, yet the event reports 0. This differs from the oversized
    // answer, which is also a network error but keeps its 200.
    EXPECT_EQ(outcome.code, 0);
}

TEST_F(DecisionTable, WithNetworkServicesOffNothingIsSentAndNoListenerHears) {
    nettest::ScriptedServer server;
    auto config = Config(server.Host());
    StartCore(config);
    // Switched off after the start through the same config object, which shows that the running
    // core heeds a later change.
    config->networkServises = Orvane::Core::NetworkServices::Disabled;
    for (const Probe& probe : AllOperations()) {
        SCOPED_TRACE(probe.operation);
        Outcome outcome;
        probe.watch(outcome);
        log.Clear();
        probe.call();
        // There is no event to wait for, so the host is stepped on to give a stray one the chance
        // to appear.
        host->Step(3);
        EXPECT_EQ(outcome.events, 0);
        EXPECT_TRUE(log.Contains("⁞⁞⁞ Network services are disabled!"));
    }
    // Checked once after the loop, so it covers the calls of all the operations.
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Events belong to the channel and not to the caller: with two listeners and two calls, each
// listener hears both answers. A listener therefore cannot take an event as the reply to its own
// call.
TEST_F(DecisionTable, TwoCallsInFlightRaiseTwoEventsOnTheOneChannel) {
    nettest::ScriptedServer server;
    StartCore(Config(server.Host()));
    server.AnswerData(R"({"status":"ok"})");
    Outcome first, second;
    nettest::Watch<Ranking_GetRankingEvent>(first);
    nettest::Watch<Ranking_GetRankingEvent>(second);
    RestAPI::RankingService()->GetRanking(kToken);
    RestAPI::RankingService()->GetRanking(kToken);
    ASSERT_TRUE(Pump([&] { return first.events == 2; }));
    // Nothing is pumped between the two checks, so the second listener must have been served by
    // the time the first has its two events.
    EXPECT_EQ(second.events, 2);
}

}  // namespace
