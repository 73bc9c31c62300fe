// The developer harness on the headless host: its six gateway test chains against the real local
// gateway on loopback and against a stopped one, and its home scene revealed by the fade however
// the tests go.
#include <set>
#include <string>
#include <vector>

#include "GatewayFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "examples/Examples.h"
#include "examples/ExamplesRestAPI.h"
#include "network/RestAPI.h"
#include "network/Token.h"
#include "scenes/HarnessScenes.h"

namespace {

using Orvane::Network::RestAPI;

// Runs the harness scenes on the fixture's host and judges them by the log. A test starts the
// harness, pumps until the fade and the expected number of chains have ended, and then compares
// the log with the expected order.
class Harness : public nettest::GatewayFixture {
protected:
    void StartHarness(std::shared_ptr<Orvane::Core::ApplicationConfig> config) {
        // The scenes must be registered before the load, which picks the home scene by its index
        // 0.
        HarnessScenes::RegisterHarnessScenes(host->world, {nettest::kSeedNick, password}, std::move(config));
        host->world.Loader().LoadScene(0);
    }

    // Counts whole lines that are equal, not prefixes, so a longer line that begins with "Finish"
    // does not count as the end of a chain.
    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& text : log.Texts()) count += text == line;
        return count;
    }

    /// Steps until the home scene's fade has ended and every test has finished.
    bool RunToTheEnd(int finishes) {
        return Pump(
            [&] {
                // The chains create, kill and switch tokens as they run, so reading them once at
                // the end would miss earlier ones. They are gathered whenever the condition is
                // checked, and the set drops repeats.
                if (RestAPI::Token) tokens.insert(*RestAPI::Token);
                if (RestAPI::SwitchUserToken) tokens.insert(*RestAPI::SwitchUserToken);
                // Both counts must match exactly. A surplus Finish keeps the condition false, so
                // the wait runs out and the test fails instead of passing too early.
                return Count("Transition Fade Out Home Complete") == 1 && Count("Finish") == finishes;
            },
            30);
    }

    /// The cover of the home scene is clear and off: the scene shows.
    void ExpectTheSceneRevealed() {
        engine::GameObject* cover = engine::GameObject::Find("Transition");
        ASSERT_TRUE(cover);
        const auto* renderer = cover->GetComponent<engine::SpriteRenderer>();
        // Both are checked because a cover that is fully transparent could still be enabled, and a
        // disabled one could have stopped halfway through the fade.
        EXPECT_FALSE(renderer->IsEnabled());
        EXPECT_EQ(renderer->color->a, 0);
    }

    /// Every line of `expected` starts some log line, in this order.
    void ExpectInOrder(const std::vector<std::string>& expected) {
        const std::vector<std::string> texts = log.Texts();
        // This position only moves forward. Unrelated log lines are skipped, and a line expected
        // twice, such as the CreateTokenHandler outcome, has to be found twice.
        size_t at = 0;
        for (const std::string& line : expected) {
            while (at < texts.size() && !texts[at].starts_with(line)) ++at;
            ASSERT_LT(at, texts.size()) << "missing, or out of order: " << line;
            // Steps past the match, so that one log line cannot serve two expected entries.
            ++at;
        }
    }

    /// The outcome lines of the six chains, each outcome with the given status word.
    static std::vector<std::string> Chains(const std::string& status) {
        // Builds the start of an outcome line, for example "Token: LoginHandler eventStatus: Ok,".
        // The closing comma makes the status word match as a whole, and what follows it is left
        // open.
        const auto outcome = [&](const char* service, const char* handler) {
            return std::string(service) + ": " + handler + " eventStatus: " + status + ",";
        };
        // Titles, save requests and Finish do not depend on the status, so the same list serves
        // success and failure. The Token chain must stay first with its ten entries, because a
        // test below cuts it out by that count.
        return {"Token",
                outcome("Token", "CreateTokenHandler"),
                outcome("Token", "GetStatusHandler"),
                outcome("Token", "LoginHandler"),
                outcome("Token", "CreateSwitchUserTokenHandler"),
                outcome("Token", "KillTokenHandler"),
                outcome("Token", "CreateTokenHandler"),
                outcome("Token", "ApplySwitchUserTokenHandler"),
                outcome("Token", "UpdateSwitchUserTokensHandler"),
                "Finish",
                "AppState",
                outcome("Token", "CreateTokenHandler"),
                outcome("Token", "LoginHandler"),
                "AppState: SaveAppState slotNumber: 0, metaData: Meta, stateName: Test, state: To je zase stav...",
                outcome("AppState", "SaveAppStateHandler"),
                outcome("AppState", "GetAppStatesHandler"),
                outcome("AppState", "LoadAppStateHandler"),
                outcome("AppState", "RemoveAppStateHandler"),
                "Finish",
                "Ranking",
                outcome("Token", "CreateTokenHandler"),
                outcome("Token", "LoginHandler"),
                "AppState: SaveAppState slotNumber: 0, metaData: Rankeros, stateName: Rank, state: it bejby...",
                outcome("AppState", "SaveAppStateHandler"),
                outcome("Ranking", "SaveRankHandler"),
                outcome("Ranking", "GetRankingHandler"),
                "Finish",
                "AppConfig",
                outcome("Token", "CreateTokenHandler"),
                outcome("AppConfig", "GetAppConfigHandler"),
                "Finish",
                "ServerStatus",
                outcome("Token", "CreateTokenHandler"),
                outcome("ServerStatus", "GetServerStatusHandler"),
                "Finish",
                "Metric",
                outcome("Token", "CreateTokenHandler"),
                outcome("Metric", "IncrementCounterHandler"),
                outcome("Metric", "GetCounterHandler"),
                "Finish"};
    }

    // Each token value seen while RunToTheEnd was waiting; the secrecy check looks for them in the
    // logs.
    std::set<std::string> tokens;
};

TEST_F(Harness, RunsAllSixChainsAgainstTheLocalGatewayAndGivesNoSecretAway) {
    StartHarness(Config(gatewayHost));
    // One Finish for each of the six chains.
    ASSERT_TRUE(RunToTheEnd(6)) << "the chains or the fade did not end";
    ExpectInOrder(Chains("Ok"));
    EXPECT_TRUE(log.Contains("SlotNumber: 0\nMetadata: Meta\n")) << "the slot list as one block";
    EXPECT_TRUE(log.AnyContains("Token: LoginHandler eventStatus: Ok, status: ok, code: 200, error: , logged: true"));
    EXPECT_TRUE(log.AnyContains(", key: teamScore.red, count: 1"));
    EXPECT_TRUE(log.AnyContains("ServerStatus: GetServerStatusHandler eventStatus: Ok, status: ok, code: 200, error: , "
                                "milliseconds: "));
    ExpectTheSceneRevealed();

    // Makes sure the search below has something to look for: with no tokens collected it would
    // pass without proving anything.
    ASSERT_GE(tokens.size(), 2u) << "a token and a switch-user token were seen";
    std::vector<std::string> secrets(tokens.begin(), tokens.end());
    secrets.push_back(password);
    secrets.push_back(nettest::kAppUuid);
    // The key is a number, so it is searched for in its decimal form.
    secrets.push_back(std::to_string(Config(gatewayHost)->switchTokenKey));  // the client key
    ExpectNoSecretInTheLogs(secrets);
}

TEST_F(Harness, ATokenTestAfterTheOthersRunsItsWholeChain) {
    StartHarness(Config(gatewayHost));
    ASSERT_TRUE(RunToTheEnd(6));
    auto* api = engine::GameObject::Find("Examples")->GetComponent<Game::ExamplesRestAPI>();
    ASSERT_TRUE(api);
    // The first run left six Finish lines. Without clearing them the count could not be 1 and the
    // wait below would time out.
    log.Clear();
    api->Test(Game::ExamplesRestAPI::TestService::Token, {nettest::kSeedNick, password});
    ASSERT_TRUE(Pump([&] { return Count("Finish") == 1; }));
    const std::vector<std::string> chain = Chains("Ok");
    // The first ten entries are the Token chain, from its title to its Finish.
    ExpectInOrder({chain.begin(), chain.begin() + 10});
}

TEST_F(Harness, WithTheGatewayStoppedEveryChainStillEndsAndTheSceneIsRevealed) {
    // Nothing listens on this loopback port, so requests fail at the connection and the expected
    // status is NetworkError, not HttpError.
    StartHarness(Config("http://127.0.0.1:" + std::to_string(nettest::ClosedPort())));
    ASSERT_TRUE(RunToTheEnd(6)) << "a failed operation stopped a chain";
    // The full list is expected again: a chain goes on to its next operation after a failure
    // instead of stopping at the first one.
    ExpectInOrder(Chains("NetworkError"));
    ExpectTheSceneRevealed();
}

TEST_F(Harness, LeavingTheSceneMidChainLeavesNoHandlerBehind) {
    StartHarness(Config(gatewayHost));
    // The first outcome shows that a chain is under way with more operations ahead of it, which is
    // the moment to leave.
    ASSERT_TRUE(Pump([&] { return log.AnyContains("Token: CreateTokenHandler"); }));
    host->world.Loader().LoadScene(HarnessScenes::Game);
    // Lets requests still in flight come to their end after the scene has gone, so that their
    // lines fall before the mark taken below.
    ASSERT_TRUE(Settle());
    host->Step(5);
    EXPECT_FALSE(engine::GameObject::Find("Examples"));
    // Lines up to here may rightly name handlers; only those logged after this mark are checked.
    const size_t lines = log.Texts().size();
    // The core and its channels stay; a further answer on a channel the chain used reaches nobody.
    Orvane::Network::RestAPI::TokenService()->CreateToken(RestAPI::UUID());
    ASSERT_TRUE(Settle());
    for (size_t i = lines; i < log.Texts().size(); ++i) EXPECT_EQ(log.Texts()[i].find("Handler"), std::string::npos) << log.Texts()[i];
}

TEST_F(Harness, WithNetworkServicesOffOrNoApplicationIdNoTestRunsAndTheSceneIsStillRevealed) {
    // Either condition alone must keep the tests from running, so each pass breaks one setting and
    // leaves the other intact.
    for (const bool servicesOff : {true, false}) {
        SCOPED_TRACE(servicesOff ? "network services disabled" : "empty UUID");
        auto config = Config(gatewayHost);
        if (servicesOff) config->networkServises = Orvane::Core::NetworkServices::Disabled;
        else config->UUID.clear();
        host.reset();  // one world at a time: the old one goes before the fresh one is made
        host = std::make_unique<engine::TestHost>();
        // The setting belongs to the world, so the fresh one has to be given it.
        host->world.SetRenderingEnabled(false);
        // The log outlives the host. The fade line of the first pass would make two in the second,
        // and RunToTheEnd waits for exactly one.
        log.Clear();
        StartHarness(config);
        // With no chain to wait for, this returns once the fade has ended.
        ASSERT_TRUE(RunToTheEnd(0));
        // Further frames give a test that starts late the chance to show itself before the checks.
        host->Step(30);
        EXPECT_FALSE(log.AnyContains("CreateToken"));
        // The object is still in the scene; it is the exerciser component that must not have been
        // added to it.
        EXPECT_FALSE(engine::GameObject::Find("Examples")->GetComponent<Game::ExamplesRestAPI>());
        ExpectTheSceneRevealed();
    }
}

}  // namespace
