/*
 * Extends the network fixture with a seeded local gateway. SetUp only records the gateway's host
 * and password; starting the core against that host is left to the test, before SignIn. TearDown
 * ends the core and its HTTP client first, so the gateway outlives its caller.
 */
#include "GatewayFixture.h"

#include "network/RestAPI.h"
#include "network/Token.h"
#include "network/events/TokenEvents.h"

namespace nettest {

void GatewayFixture::SetUp() {
    NetworkFixture::SetUp();
    gateway = std::make_unique<testsupport::SeededGateway>();
    password = gateway->Password();
    gatewayHost = gateway->Host();
}

void GatewayFixture::TearDown() {
    NetworkFixture::TearDown();
    gateway.reset();
}

void GatewayFixture::SignIn() {
    using namespace Orvane::Network;
    auto created = Await<Events::Token_CreateTokenEvent>([] { RestAPI::TokenService()->CreateToken(RestAPI::UUID()); });
    ASSERT_EQ(created.eventStatus, Events::EventStatus::Ok);
    // Login passes RestAPI::Token, so it has to wait for the answer to CreateToken.
    auto login = Await<Events::Token_LoginEvent>([this] {
        RestAPI::TokenService()->Login(Data::Credentials(kSeedNick, password), RestAPI::Token, true);
    });
    ASSERT_EQ(login.eventStatus, Events::EventStatus::Ok) << login.status.value_or("");
    ASSERT_TRUE(RestAPI::UserLogged);
}

void GatewayFixture::ExpectNoSecretInTheLogs(const std::vector<std::string>& secrets) {
    gateway->ExpectNoSecretInTheLogs(wholeLog, secrets);
}

}  // namespace nettest
