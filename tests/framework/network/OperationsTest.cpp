// What each operation reads from a good or failed answer, and the client state its listeners
// see when the event arrives.
#include <cstdlib>
#include <ctime>

#include "core/Coder.h"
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
using nettest::Last;

namespace {

// Passed by the calls whose token does not matter, and different from the tokens in the answers,
// so a test can tell which one ended up in the client state.
const OptionalText kToken = std::string("token-1");

// The tests script one answer, make one call, and compare both the event and the static state of
// RestAPI. Answered and NoEventFor hold the order this needs: the answer and the listener must be
// in place before the call starts.
class Operations : public nettest::NetworkFixture {
protected:
    // The base fixture is set up before the core starts. The server is a member, so it already
    // exists and can give its address.
    void SetUp() override {
        NetworkFixture::SetUp();
        StartCore(Config(server.Host()));
    }

    /// Answers with one data record, runs the call and waits for the channel's event.
    template <class Channel>
    typename Channel::Response Answered(const std::string& data, const std::function<void()>& call) {
        server.AnswerData(data);
        Last<Channel> last;
        call();
        // Does not stop the test when no event comes. The default response returned below then
        // lets the caller's checks fail one by one, with no empty optional read.
        EXPECT_TRUE(Pump([&] { return last.events > 0; }));
        return last.response.value_or(typename Channel::Response{});
    }

    /// Runs the call against an answer that raises no event, and reports whether none came.
    template <class Channel>
    bool NoEventFor(const std::string& data, const std::function<void()>& call) {
        server.AnswerData(data);
        Last<Channel> last;
        call();
        // Without this wait, a call still in progress would look the same as one that raised no
        // event.
        EXPECT_TRUE(Settle());
        return last.events == 0;
    }

    // GoogleTest builds a new fixture object for each test, so no script or request is carried
    // from one test to another.
    nettest::ScriptedServer server;
};

// Covers a good login, a refused one and one with no connection. Both failures must clear the
// login flag and the credentials, although only one of them got an answer.
TEST_F(Operations, LoginSignsInWithThePassedCredentialsAndAnyFailureSignsOut) {
    const Data::Credentials credentials("detektiv", "secret-pass");
    // Starts false, and the listener copies the flag as it is when the event arrives. A true value
    // proves that RestAPI::UserLogged was changed before the listeners were called.
    bool loggedInListener = false;
    Token_LoginEvent::AddEventListener(Token_LoginEvent::Type::Login,
                                       Token_LoginEvent::ListenerType([&](const Token_LoginEvent::Response&) {
                                           loggedInListener = RestAPI::UserLogged;
                                       }));
    auto ok = Answered<Token_LoginEvent>(R"({"status":"ok"})",
                                         [&] { RestAPI::TokenService()->Login(credentials, kToken, true); });
    EXPECT_EQ(ok.eventStatus, EventStatus::Ok);
    EXPECT_TRUE(loggedInListener);
    EXPECT_EQ(RestAPI::Credentials, credentials);

    auto fail = Answered<Token_LoginEvent>(R"({"status":"fail"})",
                                           [&] { RestAPI::TokenService()->Login(credentials, kToken, true); });
    EXPECT_EQ(fail.eventStatus, EventStatus::Error);
    EXPECT_EQ(fail.status, "fail");
    // The same listener ran again for the refused login, so this shows that the sign-out also
    // comes before the event.
    EXPECT_FALSE(loggedInListener);
    EXPECT_FALSE(RestAPI::Credentials.has_value());

    // Signs in once more so that the failure below has a login and credentials to clear.
    Answered<Token_LoginEvent>(R"({"status":"ok"})", [&] { RestAPI::TokenService()->Login(credentials, kToken, true); });
    // From here on calls meet a closed port, so the data given to Answered is never sent.
    RestAPI::Settings.testHost = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort());
    auto offline = Answered<Token_LoginEvent>("", [&] { RestAPI::TokenService()->Login(credentials, kToken, true); });
    EXPECT_EQ(offline.eventStatus, EventStatus::NetworkError);
    EXPECT_FALSE(RestAPI::UserLogged);
    EXPECT_FALSE(RestAPI::Credentials.has_value());
}

TEST_F(Operations, CreateTokenTakesTokenAndTicketOrClearsTheTokenWhenTheAppIsUnknown) {
    auto ok = Answered<Token_CreateTokenEvent>(R"({"status":"ok","flashvars":{"token":"new-token","sessionTicket":-77}})",
                                               [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); });
    EXPECT_EQ(ok.eventStatus, EventStatus::Ok);
    // The "ok" of the answer is not passed on; a created token leaves the status text empty.
    EXPECT_EQ(ok.status, "");
    EXPECT_EQ(ok.token, "new-token");
    // The ticket is a signed number, and a negative one must come through unchanged.
    EXPECT_EQ(ok.sessionTicket, -77);
    EXPECT_EQ(RestAPI::Token, "new-token");
    EXPECT_EQ(RestAPI::SessionTicket, -77);

    auto unknown = Answered<Token_CreateTokenEvent>(R"({"status":"ERROR","message":"no application"})",
                                                    [] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); });
    EXPECT_EQ(unknown.eventStatus, EventStatus::Error);
    EXPECT_EQ(unknown.status, "Application with given UUID not found!");
    EXPECT_FALSE(RestAPI::Token.has_value());
    // An unknown application clears the token but leaves the ticket of the earlier success.
    EXPECT_EQ(RestAPI::SessionTicket, -77);

    // An HTTP failure says nothing about the application, so unlike the answer above it must leave
    // the token alone. The server is scripted directly because Answered always sends a 200.
    RestAPI::Token = "kept";
    server.Answer({500, "{}"});
    Last<Token_CreateTokenEvent> last;
    RestAPI::TokenService()->CreateToken(RestAPI::UUID());
    ASSERT_TRUE(Pump([&] { return last.events > 0; }));
    EXPECT_EQ(last.response->eventStatus, EventStatus::HttpError);
    EXPECT_EQ(RestAPI::Token, "kept");
}

// The word in tokenStatus decides what happens to the stored token. "killed" and "live" are good
// answers and keep it, while "noaction" and "dead" are errors and drop it. A caller that kills its
// token therefore still holds the old value afterwards.
TEST_F(Operations, TokenStatusWordsKeepOrDropTheToken) {
    RestAPI::Token = "t";
    auto killed = Answered<Token_KillTokenEvent>(R"({"tokenStatus":"killed"})",
                                                 [] { RestAPI::TokenService()->KillToken(RestAPI::Token); });
    EXPECT_EQ(killed.eventStatus, EventStatus::Ok);
    EXPECT_EQ(killed.status, "killed");
    EXPECT_EQ(RestAPI::Token, "t");
    auto noaction = Answered<Token_KillTokenEvent>(R"({"tokenStatus":"noaction"})",
                                                   [] { RestAPI::TokenService()->KillToken(RestAPI::Token); });
    EXPECT_EQ(noaction.eventStatus, EventStatus::Error);
    EXPECT_FALSE(RestAPI::Token.has_value());

    // Set again because "noaction" has just cleared it; otherwise the "live" case would have
    // nothing to keep.
    RestAPI::Token = "t";
    auto live = Answered<Token_GetStatusEvent>(R"({"tokenStatus":"live"})",
                                               [] { RestAPI::TokenService()->GetStatus(RestAPI::Token); });
    EXPECT_EQ(live.status, "live");
    EXPECT_EQ(RestAPI::Token, "t");
    auto dead = Answered<Token_GetStatusEvent>(R"({"tokenStatus":"dead"})",
                                               [] { RestAPI::TokenService()->GetStatus(RestAPI::Token); });
    EXPECT_EQ(dead.eventStatus, EventStatus::Error);
    EXPECT_FALSE(RestAPI::Token.has_value());
}

TEST_F(Operations, SwitchUserTokensAreKeptOnSuccessAndForgottenOnFailure) {
    auto created = Answered<Token_CreateSwitchUserTokenEvent>(
        R"({"status":"ok","switchUserToken":{"login":"detektiv","userId":4,"token":"su-1"}})",
        [] { RestAPI::TokenService()->CreateSwitchUserToken(11, kToken); });
    EXPECT_EQ(created.login, "detektiv");
    EXPECT_EQ(created.userId, 4);
    EXPECT_EQ(created.switchUserToken, "su-1");
    EXPECT_EQ(RestAPI::SwitchUserToken, "su-1");

    auto updated = Answered<Token_UpdateSwitchUserTokensEvent>(
        R"({"status":"ok","switchUserTokens":["ok","invalid","OK"]})",
        [] { RestAPI::TokenService()->UpdateSwitchUserToken(11, {"su-1", "x", "y"}, kToken); });
    // Each answer word becomes one flag in the same order, and only the exact "ok" is true: "ok",
    // "invalid", "OK" give true, false, false.
    EXPECT_EQ(updated.switchUserTokensValid, (std::vector<bool>{true, false, false}));
    // Checking tokens does not touch the stored one, even though some in the list were invalid.
    EXPECT_EQ(RestAPI::SwitchUserToken, "su-1");

    // Applying the token fails with an HTTP error, and that alone is enough to forget it.
    // CreateToken differs here, as it keeps its token on such an error.
    server.Answer({403, "{}"});
    Last<Token_ApplySwitchUserTokenEvent> last;
    RestAPI::TokenService()->ApplySwitchUserToken(11, RestAPI::SwitchUserToken, kToken);
    ASSERT_TRUE(Pump([&] { return last.events > 0; }));
    EXPECT_EQ(last.response->eventStatus, EventStatus::HttpError);
    EXPECT_EQ(last.response->code, 403);
    EXPECT_FALSE(RestAPI::SwitchUserToken.has_value());
}

TEST_F(Operations, AppConfigReadsThePlayerAndKeepsTheWholeAnswer) {
    RestAPI::Credentials = Data::Credentials("detektiv", "secret-pass");
    // The adjacent literals join into one JSON record. The logged flag is written " True " on
    // purpose, to show that spaces and capitals around the word are accepted.
    const std::string data =
        R"({"status":"ok","integrativeContainer":{"urnServiceUrl":"urn/"},"flashvars":{"token":"t2","sessionTicket":99},)"
        R"("runtime":{"appUrnPath":"apps/pd/"},"application":{"name":"Pixel","deploymentType":"TEST","version":"1.0",)"
        R"("saveStateEnabled":true,"saveScoreEnabled":false,"saveStateMaxSlots":4},)"
        R"("player":{"nick":"detektiv","gender":"female","logged":" True ","id":17}})";
    auto config = Answered<AppConfig_GetAppConfigEvent>(data, [] { RestAPI::AppConfigService()->GetAppConfig(kToken); });
    EXPECT_EQ(config.eventStatus, EventStatus::Ok);
    // The event and RestAPI::ConfigJson both keep the full envelope as received, not just the data
    // record inside it.
    EXPECT_EQ(config.config, nettest::EnvelopeWith(data));
    EXPECT_EQ(RestAPI::ConfigJson, nettest::EnvelopeWith(data));
    EXPECT_EQ(RestAPI::SessionTicket, 99);
    // The nick replaces the stored user and the password is dropped, even though the name is the
    // same as before.
    EXPECT_EQ(RestAPI::Credentials, Data::Credentials("detektiv", std::nullopt));
    EXPECT_EQ(config.urnServiceUrl, "urn/");
    EXPECT_EQ(config.appUrnPath, "apps/pd/");
    EXPECT_EQ(config.token, "t2");
    EXPECT_EQ(config.deploymentType, "TEST");
    EXPECT_EQ(config.saveStateMaxSlots, 4);
    EXPECT_TRUE(config.playerLogged);
    EXPECT_EQ(config.playerId, 17);
    EXPECT_FALSE(RestAPI::Token == "t2");  // the token is the caller's business

    // An empty nick and a missing one both give an empty playerName but treat the credentials
    // differently. The empty one leaves "kept" in place, while the missing one leaves credentials
    // that have no user.
    RestAPI::Credentials = Data::Credentials("kept", std::nullopt);
    auto emptyNick = Answered<AppConfig_GetAppConfigEvent>(R"({"status":"ok","player":{"nick":""}})",
                                                           [] { RestAPI::AppConfigService()->GetAppConfig(kToken); });
    EXPECT_EQ(emptyNick.playerName, "");
    EXPECT_FALSE(emptyNick.playerLogged);
    EXPECT_EQ(RestAPI::Credentials->user, "kept");
    auto noNick = Answered<AppConfig_GetAppConfigEvent>(R"({"status":"ok"})",
                                                        [] { RestAPI::AppConfigService()->GetAppConfig(kToken); });
    EXPECT_EQ(noNick.playerName, "");
    ASSERT_TRUE(RestAPI::Credentials.has_value());
    EXPECT_FALSE(RestAPI::Credentials->user.has_value());

    // An error answer is not read any further: its ticket 6 is ignored and 5 stays.
    RestAPI::SessionTicket = 5;
    auto error = Answered<AppConfig_GetAppConfigEvent>(R"({"status":"ERROR","flashvars":{"sessionTicket":6}})",
                                                       [] { RestAPI::AppConfigService()->GetAppConfig(kToken); });
    EXPECT_EQ(error.eventStatus, EventStatus::Error);
    EXPECT_EQ(RestAPI::SessionTicket, 5);
}

// The ticket, the configuration text and the credentials are stored before the logged flag is
// parsed, and they are not rolled back when "yes" proves unreadable. The client state can thus
// change without an event to tell the listeners.
TEST_F(Operations, ALoggedFlagThatIsNeitherTrueNorFalseRaisesNothingAfterTheFirstChanges) {
    RestAPI::Credentials = Data::Credentials("before", "pw");
    const std::string data = R"({"status":"ok","flashvars":{"sessionTicket":41},"player":{"nick":"n","logged":"yes"}})";
    EXPECT_TRUE(NoEventFor<AppConfig_GetAppConfigEvent>(data, [] { RestAPI::AppConfigService()->GetAppConfig(kToken); }));
    EXPECT_EQ(RestAPI::SessionTicket, 41);
    EXPECT_EQ(RestAPI::ConfigJson, nettest::EnvelopeWith(data));
    EXPECT_EQ(RestAPI::Credentials, Data::Credentials("n", std::nullopt));
    EXPECT_TRUE(log.AnyContains("AppConfig.GetAppConfig: the gateway's answer could not be read"));
}

TEST_F(Operations, ServerTimeIsShownInTheDevicesZone) {
    const char* zone = std::getenv("TZ");
    // Copied before TZ is changed, because setenv may invalidate the text getenv points to. From
    // here on the pointer serves only to tell whether TZ was set.
    const std::string previous = zone ? zone : "";
    ::setenv("TZ", "<+01>-1", 1);  // one hour east of UTC
    ::tzset();
    // Zero is a valid time and not a missing one. One hour east of UTC it reads 01:00 on 1 January
    // 1970.
    auto epoch = Answered<ServerStatus_GetServerStatusEvent>(
        R"({"status":"ok","now":0})", [] { RestAPI::ServerStatusService()->GetServerStatus(kToken); });
    EXPECT_EQ(epoch.eventStatus, EventStatus::Ok);
    EXPECT_EQ(epoch.milliseconds, 0);
    EXPECT_EQ(epoch.dateTime, (LocalDateTime{1970, 1, 1, 1, 0, 0, 0}));
    auto later = Answered<ServerStatus_GetServerStatusEvent>(
        R"({"status":"ok","now":1700000000123})", [] { RestAPI::ServerStatusService()->GetServerStatus(kToken); });
    // 1700000000 seconds is 22:13:20 UTC, so the zone makes it 23:13:20, and the remaining 123 are
    // the milliseconds.
    EXPECT_EQ(later.dateTime, (LocalDateTime{2023, 11, 14, 23, 13, 20, 123}));
    // The number still fits a signed 64-bit integer, but as milliseconds it lies some 285 million
    // years ahead, and the call must end without an event.
    EXPECT_TRUE(NoEventFor<ServerStatus_GetServerStatusEvent>(
        R"({"status":"ok","now":9000000000000000000})", [] { RestAPI::ServerStatusService()->GetServerStatus(kToken); }));
    // TZ belongs to the whole process, so it is put back for the tests that follow. An unset
    // variable is removed again and not set to an empty text. The checks above are all EXPECTs, so
    // a failed one does not skip this.
    if (zone) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(Operations, LoadedStatesAreDecodedAndABrokenOneRaisesNothing) {
    // Letters outside ASCII show that the bytes of the text survive the decoding.
    const std::string progress = R"({"jméno":"Žluťoučký kůň"})";
    // The gateway sends the state as Base64, and the event holds the decoded text.
    auto loaded = Answered<AppState_LoadAppStateEvent>(
        R"({"status":"ok","state":")" + *Orvane::Tools::Coder::EncodeBase64(progress) + R"("})",
        [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), kToken); });
    EXPECT_EQ(loaded.state, progress);
    auto empty = Answered<AppState_LoadAppStateEvent>(
        R"({"status":"ok","state":""})",
        [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), kToken); });
    EXPECT_EQ(empty.state, "");
    // No state field gives no value, while an empty field gives an empty text. A caller can tell
    // the two apart.
    auto missing = Answered<AppState_LoadAppStateEvent>(
        R"({"status":"ok"})", [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), kToken); });
    EXPECT_FALSE(missing.state.has_value());
    // The space and the exclamation mark are outside the Base64 alphabet, so the state cannot be
    // decoded. The failure reaches no listener, despite the "ok" status.
    EXPECT_TRUE(NoEventFor<AppState_LoadAppStateEvent>(
        R"({"status":"ok","state":"not Base64!"})",
        [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), kToken); }));
}

TEST_F(Operations, SlotsCountersAndCreditComeFromTheAnswer) {
    // An answer without a slots field counts as a good one with no slots.
    auto none = Answered<AppState_GetAppStatesEvent>(R"({"status":"ok"})",
                                                     [] { RestAPI::AppStateService()->GetAppStates(kToken); });
    EXPECT_EQ(none.eventStatus, EventStatus::Ok);
    EXPECT_TRUE(none.slots.empty());
    auto two = Answered<AppState_GetAppStatesEvent>(
        R"({"status":"ok","slots":[{"slotNumber":3,"metadata":"b"},{"slotNumber":0,"metadata":"a"}]})",
        [] { RestAPI::AppStateService()->GetAppStates(kToken); });
    // The slots keep the order of the answer, 3 before 0, so a caller that needs them sorted has
    // to sort them.
    EXPECT_EQ(two.slots, (std::vector<Data::SlotMetadata>{{3, "b"}, {0, "a"}}));

    auto counter = Answered<Metric_GetCounterEvent>(R"({"status":"ok","key":"from-answer","count":12})",
                                                    [] { RestAPI::MetricService()->GetCounter(std::string("asked"), kToken); });
    // The key comes from the answer and not from the call, which asked for "asked".
    EXPECT_EQ(counter.key, "from-answer");
    EXPECT_EQ(counter.count, 12);
    auto rank = Answered<Ranking_SaveRankEvent>(R"({"status":"ok","credit":370})",
                                                [] { RestAPI::RankingService()->SaveRank(0, 123, kToken); });
    // The credit is the 370 the gateway returns, not the 123 that was sent.
    EXPECT_EQ(rank.credit, 370);
}

}  // namespace
