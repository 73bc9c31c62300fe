/*
 * Runs a real gateway in the test process, on a loopback port, for tests of the game's network
 * layer. The base fixture is set up before the server starts and torn down before it goes. Gateway
 * log lines arrive through a callback and are read as a copy, both under one mutex.
 */
#include "network/GatewayFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "network/RestAPI.h"
#include "network/Token.h"
#include "network/events/TokenEvents.h"

namespace nettest {

namespace {
// The game plays against this seed too.
const std::string kSeedFile = PD_ASSETS_DIR "/../tools/gateway/seed.json";
}

void GatewayFixture::SetUp() {
    NetworkFixture::SetUp();
    std::ifstream seed(kSeedFile);
    const auto json = nlohmann::json::parse(seed);
    // The password is read from the seed the server loads, so the two agree.
    password = json["players"][0]["password"].get<std::string>();

    gateway::GatewayOptions options;
    options.seedPath = kSeedFile;
    options.passwordIterations = 1000;  // the real count only slows the tests down
    options.log = [this](const std::string& line) {
        std::lock_guard lock(logMutex);
        gatewayLog.push_back(line);
    };
    server = std::make_unique<gateway::GatewayServer>(options);
    // Port 0 lets the system pick a free port; Start returns the one in use.
    gatewayHost = "http://127.0.0.1:" + std::to_string(server->Start(0));
}

void GatewayFixture::TearDown() {
    NetworkFixture::TearDown();
    server.reset();
}

// The token must exist first, because Login sends RestAPI::Token. A failed ASSERT ends only this
// function, not the calling test.
void GatewayFixture::SignIn() {
    using namespace Orvane::Network;
    auto created = Await<Events::Token_CreateTokenEvent>([] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); });
    ASSERT_EQ(created.eventStatus, Events::EventStatus::Ok);
    auto login = Await<Events::Token_LoginEvent>([this] {
        RestAPI::TokenService()->Login(Data::Credentials(kSeedNick, password), RestAPI::Token, true);
    });
    ASSERT_EQ(login.eventStatus, Events::EventStatus::Ok) << login.status.value_or("");
    ASSERT_TRUE(RestAPI::UserLogged);
}

std::vector<std::string> GatewayFixture::GatewayLog() {
    std::lock_guard lock(logMutex);
    return gatewayLog;
}

void GatewayFixture::ExpectNoSecretInTheLogs(const std::vector<std::string>& secrets) {
    std::vector<std::string> lines = wholeLog.Texts();
    for (const engine::LogLine& line : wholeLog.Lines()) lines.push_back(line.text);  // markup too
    const std::vector<std::string> gatewayLines = GatewayLog();
    lines.insert(lines.end(), gatewayLines.begin(), gatewayLines.end());
    // An empty log would pass the search without proving anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& secret : secrets) {
        // An empty text is found at position 0 of any line.
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace nettest
