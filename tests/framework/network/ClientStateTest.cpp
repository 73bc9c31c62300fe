// The client's set-up: the UUID check, the address rule per platform, the web start
// configuration and the gateway settings in the configuration asset.
#include <algorithm>

#include "GatewayDefaults.h"
#include "core/ApplicationConfig.h"
#include "core/Tamble.h"
#include "engine/resources/Resources.h"
#include "engine/services/Platform.h"
#include "network/AppState.h"
#include "NetworkFixture.h"
#include "network/RestAPI.h"
#include "network/Token.h"

using namespace Orvane::Network;
using engine::RuntimePlatform;
using engine::ScopedPlatform;

namespace {

// Takes the captured log, the ready-made configuration and the start of the core from the shared
// fixture; the class only gives these tests their own suite name.
class ClientState : public nettest::NetworkFixture {};

TEST_F(ClientState, AnInvalidUuidSetsNothingAndAddsNoService) {
    auto config = Config("gateway.test:443");
    config->UUID = "33cc19e3-87c9-4a3e-887f-c2de03d333d";  // eleven digits in the last group
    StartCore(config);
    EXPECT_TRUE(log.Contains("⁞⁞⁞ UUID in Application Config is not valid!"));
    EXPECT_FALSE(RestAPI::UUID().has_value());
    EXPECT_EQ(RestAPI::TokenService(), nullptr);
    EXPECT_EQ(RestAPI::MetricService(), nullptr);
    // The same kind of configuration with a valid UUID selects Test, so Production here shows that
    // the set-up stopped before the server was chosen.
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Production);
}

TEST_F(ClientState, AValidUuidAddsTheSixServicesToTheCore) {
    StartCore(Config("gateway.test"));
    EXPECT_TRUE(log.Contains("⁞⁞⁞ RestAPI Mobile and Editor init"));
    EXPECT_EQ(RestAPI::UUID(), nettest::kAppUuid);
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
    EXPECT_EQ(RestAPI::SwitchTokenKey(), 918273645);
    ASSERT_NE(RestAPI::AppStateService(), nullptr);
    // The addresses are compared, so the service must sit on the core's own object and not on a
    // separate one of the same kind.
    EXPECT_EQ(&RestAPI::AppStateService()->gameObject, &Orvane::Core::Tamble::Instance()->gameObject);
}

TEST_F(ClientState, TheAddressHasTheSchemeOfThePlatformUnlessTheHostBringsItsOwn) {
    StartCore(Config("test-gateway.example:8443"));
    // The production host differs from the test host, so a wrong choice of server would show in
    // the address. The {0} in the path stays unfilled in what URL() returns.
    RestAPI::Settings.productionHost = "gateway.example";
    const std::string path = "/rest/{0}/amfJson";
    {
        // Each block holds its platform only to the closing brace, and the address is built on
        // each call, so one set-up can be asked under several platforms.
        ScopedPlatform android(RuntimePlatform::Android);
        EXPECT_EQ(RestAPI::URL(), "https://test-gateway.example:8443" + path);
    }
    {
        ScopedPlatform desktop(RuntimePlatform::Desktop, true);
        EXPECT_EQ(RestAPI::URL(), "https://test-gateway.example:8443" + path);
    }
    {
        ScopedPlatform web(RuntimePlatform::Web);
        // Without a scheme the browser uses that of the page, so the same configuration serves
        // pages on http and https.
        EXPECT_EQ(RestAPI::URL(), "//test-gateway.example:8443" + path);
    }
    // A host with its own scheme is taken as it is, and its closing slash is dropped so that the
    // path does not begin with two.
    RestAPI::Settings.testHost = "http://127.0.0.1:8787/";
    EXPECT_EQ(RestAPI::URL(), "http://127.0.0.1:8787" + path);
}

TEST_F(ClientState, TheWebStartConfigurationChoosesTheGatewayAndTheSignedInUser) {
    ScopedPlatform web(RuntimePlatform::Web);
    auto config = Config("test-gateway.example");
    // The services are off in the configuration, yet the start configuration from the page sets up
    // the client below all the same.
    config->networkServises = Orvane::Core::NetworkServices::Disabled;
    StartCore(config);
    EXPECT_FALSE(RestAPI::UUID().has_value());  // a web build waits for the page
    Orvane::Core::Tamble& core = *Orvane::Core::Tamble::Instance();
    // The logged flag comes as text and with a capital T, and must still count as true. The page
    // sends a nick but no password, so the second part of the credentials stays empty.
    const std::string startConfig =
        R"({"flashvars":{"token":"page-token","sessionTicket":314},"application":{"deploymentType":"TEST"},)"
        R"("player":{"nick":"detektiv","logged":"True"}})";
    core.ApplicationStart(startConfig);
    EXPECT_TRUE(log.Contains("⁞⁞⁞ RestAPI WebGL init"));
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Test);
    EXPECT_TRUE(RestAPI::UserLogged);
    EXPECT_EQ(RestAPI::Credentials, Data::Credentials("detektiv", std::nullopt));
    EXPECT_EQ(RestAPI::Token, "page-token");
    EXPECT_EQ(RestAPI::SessionTicket, 314);
    EXPECT_EQ(RestAPI::URL(), "//test-gateway.example/rest/{0}/amfJson");
    // The token and the session ticket identify the signed-in user, so neither may turn up in a
    // log line, not even as part of the start configuration.
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("page-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("314"), std::string::npos) << line;
    }

    // The deployment type is compared with its case, so "test" is not TEST and means Production. A
    // flag that is neither true nor false counts as not signed in, and the token of the earlier
    // start must be gone.
    core.ApplicationStart(R"({"application":{"deploymentType":"test"},"player":{"logged":"maybe"}})");
    EXPECT_EQ(RestAPI::Server(), RestAPI::TargetServer::Production);
    EXPECT_FALSE(RestAPI::UserLogged);
    EXPECT_FALSE(RestAPI::Token.has_value());
    core.ApplicationStart(R"({})");
    EXPECT_FALSE(RestAPI::UserLogged);

    // A hosting page that signed in at a gateway hands its address over with the token.
    core.ApplicationStart(R"j({"gatewayUrl":"javascript:alert(1)","application":{"deploymentType":"TEST"}})j");
    // An address with a scheme that is not for the web is ignored, and the configured test host
    // stays in use.
    EXPECT_EQ(RestAPI::URL(), "//test-gateway.example/rest/{0}/amfJson");
    core.ApplicationStart(R"({"gatewayUrl":"http://127.0.0.1:9","application":{"deploymentType":"TEST"}})");
    // A usable address from the page takes the place of the configured host, and its own scheme is
    // kept.
    EXPECT_EQ(RestAPI::URL(), "http://127.0.0.1:9/rest/{0}/amfJson");

    // A broken configuration is an error worth a line, and signs nobody in.
    core.ApplicationStart(startConfig);
    core.ApplicationStart(R"({"player":{"logged":"true")");
    EXPECT_FALSE(RestAPI::UserLogged);
    EXPECT_FALSE(RestAPI::Token.has_value());
    const auto lines = log.Lines();
    // Plain() removes the colour marks, so the search does not depend on the prefix; the level
    // must be Error, not just a warning.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Error && line.Plain().find("not a JSON object") != std::string::npos;
    }));
}

TEST_F(ClientState, TheConfigurationAssetCarriesTheGatewaySettings) {
    const auto config = Orvane::Core::ApplicationConfig::FromJson(
        R"({"gateway":{"testHost":"http://127.0.0.1:8787","counterSignatureKey":4294967295,"totalTimeoutSeconds":4}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->gateway.testHost, "http://127.0.0.1:8787");
    // The key is a signed 32-bit number: 4294967295 is 2^32 - 1, all bits set, which reads as -1.
    // A key written as unsigned therefore keeps its bits.
    EXPECT_EQ(config->gateway.counterSignatureKey, -1);
    EXPECT_EQ(config->gateway.totalTimeoutSeconds, 4);
    // Settings left out of the JSON keep the values of a default GatewaySettings.
    EXPECT_EQ(config->gateway.productionHost, GatewaySettings().productionHost);
    EXPECT_EQ(config->gateway.connectTimeoutSeconds, GatewaySettings().connectTimeoutSeconds);

    // The game as shipped plays against the local gateway of the play command, with its key.
    engine::Resources::SetRoot(PD_ASSETS_DIR);
    const auto shipped = Orvane::Core::ApplicationConfig::LoadAsset();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->networkServises, Orvane::Core::NetworkServices::Enabled);
    EXPECT_EQ(shipped->serverMobileAndEditor, Orvane::Core::TargetServer::Test);
    EXPECT_EQ(shipped->UUID, nettest::kAppUuid);
    EXPECT_EQ(shipped->gateway.testHost, "http://127.0.0.1:8787");
    // The shipped asset, the built-in default and the local gateway must hold the same key.
    // Whoever changes one has to change all three, or signatures made by the client will not match
    // those of the gateway.
    EXPECT_EQ(shipped->gateway.counterSignatureKey, gateway::kDefaultCounterSignatureKey);
    EXPECT_EQ(GatewaySettings().counterSignatureKey, gateway::kDefaultCounterSignatureKey);
}

}  // namespace
