// Whole chains against the local gateway over real HTTP, as the sign-in and the cloud save run
// them, and what the log shows of them.
#include "network/AppConfig.h"
#include "network/AppState.h"
#include "GatewayFixture.h"
#include "network/Metric.h"
#include "network/RestAPI.h"
#include "network/ServerStatus.h"
#include "network/Token.h"
#include "network/events/AppConfigEvents.h"
#include "network/events/AppStateEvents.h"
#include "network/events/RankingEvents.h"
#include "network/events/TokenEvents.h"

using namespace Orvane::Network;
using namespace Orvane::Network::Events;

namespace {

// Each test signs in or creates a token first, then runs calls one after another with Await, which
// starts a call and hands back the event it ends in. The calls share the static state of RestAPI:
// a token stored by one is passed to the next, so their order matters. The two long flows end by
// searching the logs for the secrets they used.
class GatewayFlow : public nettest::GatewayFixture {};

TEST_F(GatewayFlow, SignInThenSaveLoadListAndRemoveSlotZero) {
    StartCore(Config(gatewayHost));
    SignIn();
    // Copied now so that the log check at the end still has the value, whatever later calls do to
    // RestAPI::Token.
    const std::string token = *RestAPI::Token;

    auto config = Await<AppConfig_GetAppConfigEvent>([] { RestAPI::AppConfigService()->GetAppConfig(RestAPI::Token); });
    ASSERT_EQ(config.eventStatus, EventStatus::Ok);
    EXPECT_EQ(config.playerName, nettest::kSeedNick);
    EXPECT_TRUE(config.playerLogged);
    EXPECT_EQ(config.deploymentType, "TEST");
    EXPECT_EQ(config.appUrnPath, "apps/pixel-detective/");
    EXPECT_EQ(RestAPI::Credentials->user, nettest::kSeedNick);
    // Reading the configuration replaces the stored credentials with the player's nick alone, so
    // the password used to sign in is gone from the client state after this call.
    EXPECT_FALSE(RestAPI::Credentials->password.has_value());

    // Holds quotes, brackets and commas, so the save and load must carry text that is itself JSON
    // without altering it.
    const std::string progress = R"({"levelsAreFinished":[true,false,false,false],"offenderWasSelected":false,"bonusIntroWasPlayed":false})";
    auto saved = Await<AppState_SaveAppStateEvent>([&] {
        RestAPI::AppStateService()->SaveAppState(0, std::string("metadata"), Data::StateData("saved_state", progress),
                                                 RestAPI::Token);
    });
    // Later steps need the saved slot, hence the ASSERT, which prints the gateway's own status
    // text on failure.
    ASSERT_EQ(saved.eventStatus, EventStatus::Ok) << saved.status.value_or("");
    auto loaded = Await<AppState_LoadAppStateEvent>(
        [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), RestAPI::Token); });
    EXPECT_EQ(loaded.eventStatus, EventStatus::Ok);
    EXPECT_EQ(loaded.state, progress);
    auto listed = Await<AppState_GetAppStatesEvent>([] { RestAPI::AppStateService()->GetAppStates(RestAPI::Token); });
    // The list gives the slot number and the metadata passed to SaveAppState, and not the saved
    // state itself.
    EXPECT_EQ(listed.slots, (std::vector<Data::SlotMetadata>{{0, "metadata"}}));
    auto removed = Await<AppState_RemoveAppStateEvent>([] { RestAPI::AppStateService()->RemoveAppState(0, RestAPI::Token); });
    EXPECT_EQ(removed.eventStatus, EventStatus::Ok);
    // Loading a removed slot is no error: the event is Ok with an empty state. A caller has to
    // look at the state to learn that nothing is stored.
    auto none = Await<AppState_LoadAppStateEvent>(
        [] { RestAPI::AppStateService()->LoadAppState(0, std::string("saved_state"), RestAPI::Token); });
    EXPECT_EQ(none.eventStatus, EventStatus::Ok);
    EXPECT_EQ(none.state, "");

    // The whole configuration answer counts as a secret here, and the ticket is searched for in
    // its decimal form.
    ExpectNoSecretInTheLogs({password, token, *RestAPI::ConfigJson, std::to_string(RestAPI::SessionTicket)});
}

// Increments a counter with a good and then a bad signature, creates and checks a switch-user
// token, reads the clock, and kills the token last because the calls before it need it.
TEST_F(GatewayFlow, SignedCountersSwitchUserTokensAndTheServerClockAgreeWithTheGateway) {
    auto config = Config(gatewayHost);
    StartCore(config);
    SignIn();
    const std::string token = *RestAPI::Token;

    auto incremented = Await<Metric_IncrementCounterEvent>(
        [] { RestAPI::MetricService()->IncrementCounter(std::string("teamScore.red"), 3, RestAPI::Token); });
    EXPECT_EQ(incremented.eventStatus, EventStatus::Ok) << incremented.status.value_or("");
    auto counter = Await<Metric_GetCounterEvent>(
        [] { RestAPI::MetricService()->GetCounter(std::string("teamScore.red"), RestAPI::Token); });
    // Exactly 3 is expected after one increment of 3, so the counter has to start from zero in the
    // gateway this test uses.
    EXPECT_EQ(counter.count, 3);
    // A key the gateway does not share makes signatures it refuses.
    RestAPI::Settings.counterSignatureKey ^= 1;
    // The same key and amount as the accepted call, so the changed signature key is the only
    // difference. It stays changed for the rest of the test, and the calls below succeed with it.
    auto refused = Await<Metric_IncrementCounterEvent>(
        [] { RestAPI::MetricService()->IncrementCounter(std::string("teamScore.red"), 3, RestAPI::Token); });
    EXPECT_EQ(refused.eventStatus, EventStatus::Error);

    auto created = Await<Token_CreateSwitchUserTokenEvent>(
        [] { RestAPI::TokenService()->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::Token); });
    ASSERT_EQ(created.eventStatus, EventStatus::Ok);
    EXPECT_EQ(created.login, nettest::kSeedNick);
    // Copied while it is set, for the log check after the token has been killed.
    const std::string switchUserToken = *RestAPI::SwitchUserToken;
    auto checked = Await<Token_UpdateSwitchUserTokensEvent>([] {
        RestAPI::TokenService()->UpdateSwitchUserToken(RestAPI::SwitchTokenKey(), {*RestAPI::SwitchUserToken},
                                                       RestAPI::Token);
    });
    EXPECT_EQ(checked.switchUserTokensValid, std::vector<bool>{true});

    auto clock = Await<ServerStatus_GetServerStatusEvent>(
        [] { RestAPI::ServerStatusService()->GetServerStatus(RestAPI::Token); });
    EXPECT_EQ(clock.eventStatus, EventStatus::Ok);
    // The bound is 14 November 2023 in milliseconds. A clock given in seconds would be about a
    // thousand times too small and fail.
    EXPECT_GT(clock.milliseconds, 1700000000000LL);

    auto killed = Await<Token_KillTokenEvent>([] { RestAPI::TokenService()->KillToken(RestAPI::Token); });
    EXPECT_EQ(killed.status, "killed");
    // A successful kill leaves RestAPI::Token in place, so the dead token can still be sent here.
    // It is the "dead" answer to this call that clears it.
    auto dead = Await<Token_GetStatusEvent>([] { RestAPI::TokenService()->GetStatus(RestAPI::Token); });
    EXPECT_EQ(dead.eventStatus, EventStatus::Error);
    EXPECT_FALSE(RestAPI::Token.has_value());

    ExpectNoSecretInTheLogs({password, token, switchUserToken, std::to_string(config->switchTokenKey),
                             std::to_string(RestAPI::SessionTicket)});
}

TEST_F(GatewayFlow, AWrongPasswordOrAnUnknownApplicationIsRefused) {
    StartCore(Config(gatewayHost));
    // Login needs a token to work with, even when the password is going to be refused.
    auto created = Await<Token_CreateTokenEvent>([] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); });
    ASSERT_EQ(created.eventStatus, EventStatus::Ok);
    auto login = Await<Token_LoginEvent>([] {
        RestAPI::TokenService()->Login(Data::Credentials(nettest::kSeedNick, "not-the-password"), RestAPI::Token, true);
    });
    EXPECT_EQ(login.eventStatus, EventStatus::Error);
    EXPECT_EQ(login.status, "fail");
    EXPECT_FALSE(RestAPI::UserLogged);
    // The UUID has the usual form but belongs to no application, and the event carries the
    // client's fixed text for that case.
    auto unknown = Await<Token_CreateTokenEvent>(
        [] { RestAPI::TokenService()->CreateToken(std::string("00000000-0000-4000-8000-000000000000")); });
    EXPECT_EQ(unknown.eventStatus, EventStatus::Error);
    EXPECT_EQ(unknown.status, "Application with given UUID not found!");
}

}  // namespace
