// In the web build the hosting page holds the session: the form only logs in with the page's
// token, and signing out just shows the form again.
#include "core/Tamble.h"
#include "engine/core/GameObject.h"
#include "engine/services/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "network/RestAPI.h"
#include "network/Token.h"
#include "network/events/TokenEvents.h"
#include "OverlayFixture.h"

using Orvane::Network::RestAPI;
using namespace Orvane::Network::Events;

namespace {

class WebSignIn : public optionstest::OverlayFixture {
protected:
    /// The page starts the game with a session token the gateway handed out.
    void PageStarts() {
        Orvane::Core::Tamble::Instance()->ApplicationStart(
            R"({"flashvars":{"token":"","sessionTicket":0},"application":{"deploymentType":"TEST"},)"
            R"("player":{"logged":"False"}})");
        bool created = false;
        Token_CreateTokenEvent::AddEventListener(Token_CreateTokenEvent::Type::CreateToken,
                                                 Token_CreateTokenEvent::ListenerType([&created](const auto&) { created = true; }));
        RestAPI::TokenService()->CreateToken(RestAPI::UUID());
        ASSERT_TRUE(Pump([&created] { return created; }));
        ASSERT_TRUE(RestAPI::Token.has_value());
        host->Step(3);
    }
    int StepLines() {
        int count = 0;
        for (const std::string& line : log.Texts()) count += line.rfind("Token Login user", 0) == 0;
        return count;
    }
    engine::ScopedPlatform web{engine::RuntimePlatform::Web};
};

TEST_F(WebSignIn, TheFormLogsInWithThePagesTokenAndSigningOutForgetsThePlayerWithoutEndingThePagesSession) {
    StartGame();
    EXPECT_TRUE(log.Contains("Options ready"));  // nothing to look up on the web
    PageStarts();
    OpenUserPanel();
    TypeCredentials(optionstest::kSeedNick, password);
    host->KeyPress(engine::Key::Return);
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    EXPECT_EQ(StepLines(), 1);
    EXPECT_FALSE(log.AnyContains("Token CreateSwitchUserToken"));  // the page keeps the session
    EXPECT_TRUE(RestAPI::UserLogged);
    ASSERT_TRUE(Shown("LogoutButton"));
    EXPECT_TRUE(engine::GameObject::Find("LogoutButton")->GetComponent<engine::Button>()->interactable);

    log.Clear();
    ASSERT_TRUE(host->Tap("LogoutButton"));
    host->Step(3);
    EXPECT_TRUE(Shown("Unsigned"));
    EXPECT_FALSE(Shown("Signed"));
    EXPECT_TRUE(Input("InputUser").interactable);
    EXPECT_EQ(curl->ActiveCount(), 0);  // nothing sent: the page's session is not the game's to end
    EXPECT_TRUE(log.Contains("Token SignOut"));
    EXPECT_FALSE(RestAPI::UserLogged);
    EXPECT_TRUE(RestAPI::Token.has_value());

    TypeCredentials(optionstest::kSeedNick, "lupa-wrong");
    host->KeyPress(engine::Key::Return);
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: False"); }));
    EXPECT_FALSE(RestAPI::Token.has_value());
    ExpectNoSecretInTheLogs({password, "lupa-wrong"});
}

}  // namespace
