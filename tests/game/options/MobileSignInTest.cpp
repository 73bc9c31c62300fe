// On a device the switch-user token of an earlier sign-in signs the player in by itself at start;
// one the gateway no longer takes is dropped from both stores. The token is read from and
// written to the real key store of a throw-away keyring session (tools/with-keyring.sh).
#include "engine/core/GameObject.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "network/RestAPI.h"
#include "OverlayFixture.h"

using Orvane::Network::RestAPI;

namespace {

class MobileSignIn : public optionstest::OverlayFixture {
protected:
    std::optional<std::string> StoredToken() {
        auto stored = engine::Services::Secrets().Read("UserSwitchToken");
        EXPECT_TRUE(stored->BlockUntilDone(std::chrono::seconds(20)));
        if (!stored->IsOk()) return std::nullopt;
        return stored->Value();
    }
    engine::ScopedPlatform device{engine::RuntimePlatform::Android};
};

TEST_F(MobileSignIn, TheTokenOfAnEarlierSignInSignsThePlayerInAtTheNextStart) {
    if (!HasThrowAwayKeyring()) GTEST_SKIP() << "needs the key store: run through tools/with-keyring.sh";
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));  // nothing stored yet: the form
    OpenUserPanel();
    TypeCredentials(optionstest::kSeedNick, password);
    host->KeyPress(engine::Key::Return);
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    const std::string first = RestAPI::SwitchUserToken.value_or("");
    ASSERT_EQ(StoredToken(), first);

    log.Clear();
    StartGame();  // the next start of the app
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    for (const char* step : {"Token UpdateSwitchUserTokens", "Token ApplySwitchUserToken", "AppConfig: GetAppConfig"}) {
        EXPECT_TRUE(log.Contains(step)) << step;
    }
    EXPECT_TRUE(log.AnyContains("switchUserTokenValid: True"));
    EXPECT_FALSE(log.AnyContains("Token Login user"));  // no password this time
    EXPECT_FALSE(log.Contains("Options ready"));
    EXPECT_TRUE(RestAPI::UserLogged);
    EXPECT_EQ(RestAPI::Credentials->user, optionstest::kSeedNick);
    EXPECT_EQ(StoredToken(), RestAPI::SwitchUserToken);
    EXPECT_FALSE(engine::Services::Prefs().Has("UserSwitchToken"));

    ASSERT_TRUE(host->Tap("OptionsOpener"));
    host->Step(2);
    ASSERT_TRUE(host->Tap("MenuUserButton"));
    host->Step(2);
    PassTheGate();
    EXPECT_TRUE(Shown("Signed"));
    EXPECT_TRUE(Shown("LogoutButton"));
    EXPECT_EQ(engine::GameObject::Find("TextUser")->GetComponent<engine::Text>()->text, optionstest::kSeedNick);

    log.Clear();
    host->world.Loader().LoadScene("1 Home");
    host->Step(2);
    ASSERT_TRUE(Pump([this] { return Shown("ScreenButtonsWithoutState") || Shown("ScreenButtonsWithState"); }));
    EXPECT_TRUE(log.Contains("Uzivatel JE prihlasen"));
    ExpectNoSecretInTheLogs({password, first, RestAPI::SwitchUserToken.value_or(""), *RestAPI::Token,
                             std::to_string(optionstest::kSwitchTokenKey)});
}

// An earlier build kept the token in the plain preferences; the gateway no longer knows it.
TEST_F(MobileSignIn, ARejectedTokenLeftInThePlainPreferencesIsDroppedAndTheFormTakesOver) {
    const std::string stale = "f3a1c0de-0000-4000-8000-00000000beef";
    engine::Services::Prefs().Set("UserSwitchToken", stale);
    ASSERT_TRUE(engine::Services::Prefs().Save().IsOk());
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: False"); }));
    EXPECT_TRUE(log.Contains("Token UpdateSwitchUserTokens"));
    EXPECT_FALSE(log.Contains("Token ApplySwitchUserToken"));
    EXPECT_FALSE(RestAPI::SwitchUserToken.has_value());
    EXPECT_FALSE(engine::Services::Prefs().Has("UserSwitchToken"));
    if (HasThrowAwayKeyring()) {
        EXPECT_EQ(StoredToken(), std::nullopt);
    }

    // The form now runs its own chain, with the token the automatic attempt already holds.
    OpenUserPanel();
    TypeCredentials(optionstest::kSeedNick, password);
    host->KeyPress(engine::Key::Return);
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    EXPECT_TRUE(RestAPI::UserLogged);

    log.Clear();
    RestAPI::ResetState();
    engine::Services::Secrets().Delete("UserSwitchToken")->BlockUntilDone(std::chrono::seconds(20));
    StartGame();
    ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));  // nothing stored: the form
    EXPECT_FALSE(log.AnyContains("Token CreateToken"));
    ExpectNoSecretInTheLogs({password, stale, std::to_string(optionstest::kSwitchTokenKey)});
}

}  // namespace
