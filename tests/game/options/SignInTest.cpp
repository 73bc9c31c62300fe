// Signing in on the desktop with the form against the local gateway: the demo player of the seed,
// a wrong password and an empty field; the home screen afterwards takes the signed-in path.
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "network/RestAPI.h"
#include "options/Options.h"
#include "OverlayFixture.h"
#include "options/Services.h"
#include "options/User.h"
#include "NetworkFixture.h"
#include "ScriptedServer.h"
#include "network/Token.h"
#include "network/events/TokenEvents.h"
#include "scenes/SceneKit.h"

using Orvane::Network::RestAPI;
using Orvane::Options::User;

namespace {

// Drives the sign-in form with simulated taps, typing and key presses and checks that the widgets,
// the static session state in RestAPI and the captured log agree. SetUp brings the game to the
// open user panel; a test then fills the form, submits it and pumps until the log tells "User
// signed: True" or "User signed: False". The log keeps growing during a test, so it is cleared
// wherever an older line could be taken for a new one. Tests branch on HasThrowAwayKeyring, since
// the switch-user token can be read back from protected storage only where a keyring exists.
class SignIn : public optionstest::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        StartGame();
        // A failed ASSERT here leaves SetUp at once and the test body is skipped, so no test types
        // into a panel that never opened.
        ASSERT_TRUE(Pump([this] { return log.Contains("Options ready"); }));
        OpenUserPanel();
    }
    // True only when both fields and the button accept input, so one locked control is enough to
    // make it false.
    bool FormEnabled() {
        return Input("InputUser").interactable && Input("InputPassword").interactable &&
               engine::GameObject::Find("LoginButton")->GetComponent<engine::Button>()->interactable;
    }
    engine::Color TypedColor(const char* field) { return Input(field).textComponent->color; }
    // An absent line gives an empty text, so a comparison with an expected message fails instead
    // of following a null pointer.
    std::string Problem() {
        auto* line = engine::GameObject::Find("TextProblem");
        return line ? line->GetComponent<engine::Text>()->text.Get() : std::string();
    }
    // Counts log lines, not occurrences: each comparison adds 0 or 1. A short fragment also
    // matches longer names, so "Token CreateToken" would count "Token CreateTokenHandler" too,
    // while "Token CreateToken UUID" would not.
    int Lines(std::string_view fragment) {
        int count = 0;
        for (const std::string& line : log.Texts()) count += line.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(SignIn, TheDemoPlayerSignsInWithTheFormAndTheHomeScreenThenContinuesFromTheCloud) {
    TypeCredentials(optionstest::kSeedNick, password);
    // The field shows one star for each character of the password, never the text itself.
    EXPECT_EQ(Input("InputPassword").textComponent->text, std::string(password.size(), '*'));
    host->KeyPress(engine::Key::Return);  // on the sign-in button
    // Checked before the next pump, because pumping may finish the attempt and unlock the form
    // again.
    EXPECT_FALSE(FormEnabled());          // the attempt runs
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));

    EXPECT_TRUE(RestAPI::UserLogged);
    EXPECT_TRUE(Shown("Signed"));
    EXPECT_FALSE(Shown("Unsigned"));
    EXPECT_TRUE(Shown("LogoutButton"));
    EXPECT_EQ(engine::GameObject::Find("TextUser")->GetComponent<engine::Text>()->text, optionstest::kSeedNick);
    EXPECT_EQ(Orvane::Options::Options::Instance()->user->inputPassword->Text(), "");  // hidden now
    const std::vector<std::string> chain = {"Token CreateToken UUID: " + std::string(optionstest::kAppUuid),
                                            "Token Login user: detektiv", "Token CreateSwitchUserToken",
                                            "AppConfig: GetAppConfig"};
    // The loop proves that each step was logged, not the order of the steps.
    for (const std::string& step : chain) EXPECT_TRUE(log.Contains(step)) << step;
    EXPECT_TRUE(log.AnyContains("Token LoginHandler eventStatus: Ok"));

    // The switch-user token goes to protected storage only, never to the plain preferences.
    ASSERT_TRUE(RestAPI::SwitchUserToken.has_value());
    const std::string switchToken = *RestAPI::SwitchUserToken;
    if (HasThrowAwayKeyring()) {
        auto stored = engine::Services::Secrets().Read("UserSwitchToken");
        // The read answers through its result object, so the value is compared only once that is
        // done; after 20 seconds the test gives up.
        ASSERT_TRUE(stored->BlockUntilDone(std::chrono::seconds(20)));
        EXPECT_EQ(stored->Value(), switchToken);
    } else {
        ASSERT_TRUE(Pump([this] { return log.AnyContains("UserSwitchToken could not be kept in protected storage"); }));
    }
    EXPECT_FALSE(engine::Services::Prefs().Has("UserSwitchToken"));

    GameData::SetLastPlayedLevel(1);
    GameData::SetLevelAsFinished();
    GameDataManager::Instance()->WriteDataToServer();
    ASSERT_TRUE(Pump([this] { return log.AnyContains("SaveAppStateHandler eventStatus: Ok"); }));
    // The model is emptied after the save has been answered, so level 1 can be finished further
    // down only if the home screen loaded it from the slot.
    GameData::ResetGameData();
    host->world.Loader().LoadScene("1 Home");
    ASSERT_TRUE(Pump([this] { return Shown("ScreenButtonsWithState"); }));
    EXPECT_TRUE(log.Contains("Uzivatel JE prihlasen"));
    EXPECT_TRUE(log.Contains("LOADED GAME"));
    EXPECT_TRUE(GameData::IsLevelFinished(1));
    ExpectNoSecretInTheLogs({password, *RestAPI::Token, switchToken, std::to_string(optionstest::kSwitchTokenKey)});
}

TEST_F(SignIn, AnEmptyFieldOrAWrongPasswordLeavesTheFormSignedOutAndReadyToTryAgain) {
    // Only the nick: the empty password's placeholder turns red and nothing is sent.
    ASSERT_TRUE(host->Tap("InputUser"));
    host->Step(2);
    // Typed text goes to the field the tap selected. The nick stays there for the two later
    // attempts.
    host->TypeText(optionstest::kSeedNick);
    ASSERT_TRUE(host->Tap("LoginButton"));
    host->Step(2);
    EXPECT_EQ(Input("InputPassword").placeholder->color, User::Failed);
    EXPECT_NE(Input("InputUser").placeholder->color, User::Failed);
    EXPECT_TRUE(FormEnabled());
    EXPECT_EQ(Lines("Token CreateToken"), 0);
    ASSERT_TRUE(host->Tap("InputPassword"));  // selecting the field gives its colours back
    host->Step(2);
    EXPECT_NE(Input("InputPassword").placeholder->color, User::Failed);

    const std::string wrong = "lupa-not-the-right-one";
    host->TypeText(wrong);
    ASSERT_TRUE(host->Tap("LoginButton"));
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: False"); }));
    EXPECT_TRUE(log.AnyContains("Token LoginHandler eventStatus: Error"));
    EXPECT_FALSE(RestAPI::UserLogged);
    // The token requested for this attempt is dropped with it, not kept for the next one.
    EXPECT_FALSE(RestAPI::Token.has_value());
    EXPECT_FALSE(RestAPI::SwitchUserToken.has_value());
    EXPECT_TRUE(Shown("Unsigned"));
    EXPECT_FALSE(Shown("Signed"));
    EXPECT_TRUE(FormEnabled());
    // Both fields hold text now, so the typed text carries the failure colour; in the empty field
    // above it was the placeholder.
    EXPECT_EQ(TypedColor("InputUser"), User::Failed);
    EXPECT_EQ(TypedColor("InputPassword"), User::Failed);
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject()->name, "LoginButton");
    // The switch-user token is requested only after a successful login, so a refused one must not
    // reach that step.
    EXPECT_EQ(Lines("Token CreateSwitchUserToken"), 0);
    EXPECT_EQ(Problem(), SceneKit::TextById("signInWrongCredentials"));

    // The next attempt starts again with a new token.
    Input("InputPassword").SetText(password);
    ASSERT_TRUE(host->Tap("LoginButton"));
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    // The log was not cleared in this test: one line comes from the wrong password and one from
    // this attempt. The empty field added none.
    EXPECT_EQ(Lines("Token CreateToken UUID"), 2);
    EXPECT_TRUE(RestAPI::UserLogged);
    EXPECT_FALSE(Shown("TextProblem"));
    ExpectNoSecretInTheLogs({password, wrong, *RestAPI::Token, std::to_string(optionstest::kSwitchTokenKey)});
}

TEST_F(SignIn, AnUnreachableOrUnreadableGatewaySaysSoAndLeavesTheFormUsable) {
    // Refused at once; a captive portal's page instead of an answer raises no event at all, so
    // the attempt ends once the exchange must have ended.
    nettest::ScriptedServer portal;
    portal.Answer({200, "<html><body>Sign in to the hotel network</body></html>"});
    struct Case {
        std::string host;
        const char* problem;
    };
    const Case cases[] = {{"http://127.0.0.1:" + std::to_string(nettest::ClosedPort()), "signInUnreachable"},
                          {portal.Host(), "signInFailed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The cases share one running game. A new host, no token and an empty log make each start
        // from the beginning; otherwise the first case's "User signed: False" would end the second
        // case's wait.
        RestAPI::Settings.testHost = c.host;
        RestAPI::Token.reset();
        log.Clear();
        TypeCredentials(optionstest::kSeedNick, password);
        ASSERT_TRUE(host->Tap("LoginButton"));
        // No active transfer is also true before the request starts, so a sign that it took place
        // is needed as well: the handler's log line for the refused port, the request count for
        // the portal, which raises no event.
        ASSERT_TRUE(Pump([&] { return curl->ActiveCount() == 0 && (log.AnyContains("CreateTokenHandler") ||
                                                                   portal.RequestCount() > 0); }));
        // Moves the game's clock past the longest possible exchange plus the margin; for the
        // portal page this is what ends the attempt.
        host->Advance(RestAPI::Settings.totalTimeoutSeconds + Orvane::Options::Services::AnswerMarginSeconds);
        ASSERT_TRUE(Pump([this] { return log.Contains("User signed: False"); }));
        EXPECT_TRUE(FormEnabled());
        EXPECT_EQ(Problem(), SceneKit::TextById(c.problem));
        EXPECT_FALSE(RestAPI::UserLogged);
    }
}

TEST_F(SignIn, SigningOutForgetsThePlayerHereAndInTheKeyStore) {
    TypeCredentials(optionstest::kSeedNick, password);
    ASSERT_TRUE(host->Tap("LoginButton"));
    ASSERT_TRUE(Pump([this] { return log.Contains("User signed: True"); }));
    if (!HasThrowAwayKeyring()) {
        // Without a key store the player is told this device will not remember them.
        ASSERT_TRUE(Pump([this] { return Shown("TextNotRemembered"); }));
    }
    // Copied first, because signing out empties RestAPI::Token and the gateway is asked about this
    // token at the end.
    const std::string token = *RestAPI::Token;
    log.Clear();
    ASSERT_TRUE(host->Tap("LogoutButton"));
    host->Step(2);
    EXPECT_TRUE(log.Contains("Token SignOut"));
    EXPECT_FALSE(RestAPI::UserLogged);
    EXPECT_FALSE(RestAPI::Credentials.has_value());
    EXPECT_FALSE(RestAPI::Token.has_value());
    EXPECT_FALSE(RestAPI::SwitchUserToken.has_value());
    EXPECT_TRUE(Shown("Unsigned"));
    EXPECT_TRUE(FormEnabled());
    if (HasThrowAwayKeyring()) {
        auto stored = engine::Services::Secrets().Read("UserSwitchToken");
        ASSERT_TRUE(stored->BlockUntilDone(std::chrono::seconds(20)));
        // Any status but Ok will do: what matters is that the token can no longer be read.
        EXPECT_NE(stored->Status(), engine::SecretStatus::Ok);
    }
    // The token the player signed in with is ended at the gateway.
    ASSERT_TRUE(Pump([this] { return curl->ActiveCount() == 0; }));
    Orvane::Network::Events::Token_GetStatusEvent::Response status;
    {
        using Orvane::Network::Events::Token_GetStatusEvent;
        int answers = 0;
        auto listener = Token_GetStatusEvent::ListenerType([&](const Token_GetStatusEvent::Response& r) {
            status = r;
            // The wait ends on this counter, not on the status, which is optional and may be empty
            // in an answer that did arrive.
            ++answers;
        });
        // The listener is added before the question is sent, so even an immediate answer is
        // counted.
        Token_GetStatusEvent::AddEventListener(Token_GetStatusEvent::Type::GetStatus, listener);
        RestAPI::TokenService()->GetStatus(token);
        ASSERT_TRUE(Pump([&] { return answers > 0; }));
    }
    // An answer without a status passes too, since it is not "live".
    EXPECT_NE(status.status.value_or(""), "live");
    ExpectNoSecretInTheLogs({password, token});
}

}  // namespace
