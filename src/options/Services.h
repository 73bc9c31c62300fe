#pragma once
// Signs the player in through the gateway and tells the overlay how it went. The scenario fits
// the platform: the web logs in with the hosting page's token, a device with a stored
// switch-user token signs in by itself, otherwise the form's nick and password are used. Each
// step subscribes to its channel, then calls its operation; its handler removes itself and
// decides the next step.
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "network/data/Credentials.h"
#include "network/events/AppConfigEvents.h"
#include "network/events/TokenEvents.h"

namespace Orvane::Options {

enum class Scenario { Web = 0, MobileAuto = 1, MobileForm = 2 };

class Services {
public:
    using Credentials = Network::Data::Credentials;

    Scenario scenario = Scenario::MobileForm;
    std::string keyUserSwitchToken = "UserSwitchToken";
    /// The credentials last entered on the form.
    Credentials credentials;

    /// Starts the scenario; the overlay makes it when it wakes.
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The form's sign-in button.
    void SignInUser(const Credentials& credentials);
    /// The signed-in panel's sign-out: the player is forgotten here and in protected storage, and
    /// on a device the token they signed in with is ended, so the next sign-in starts afresh.
    void SignOut();

    /// How long past the client's total time-out a step may stay unanswered: an unreadable
    /// answer raises no event, so the attempt ends then.
    static constexpr double AnswerMarginSeconds = 5;

    /// A status word marked up as the log shows it.
    static std::string ColorIt(std::string_view status);

private:
    engine::Task LookUpStoredToken();
    void StoreSwitchUserToken();
    void DropStoredToken();
    /// The automatic attempt ended without a sign-in: the form takes over.
    void AutomaticAttemptFailed(bool reportUnsigned);
    /// A step was sent: its handler must come before the deadline.
    void ExpectAnswer();
    /// A handler came: the deadline is off.
    void AnswerCame();
    void NoAnswer();
    void UnsubscribeAll();

    void CreateToken();
    void Login(const Credentials& credentials);
    void CreateSwitchUserToken();
    void UpdateSwitchUserTokens();
    void ApplySwitchUserToken();
    void GetAppConfig();

    void CreateTokenHandler(const Network::Events::Token_CreateTokenEvent::Response& response);
    void LoginHandler(const Network::Events::Token_LoginEvent::Response& response);
    void CreateSwitchUserTokenHandler(const Network::Events::Token_CreateSwitchUserTokenEvent::Response& response);
    void UpdateSwitchUserTokensHandler(const Network::Events::Token_UpdateSwitchUserTokensEvent::Response& response);
    void ApplySwitchUserTokenHandler(const Network::Events::Token_ApplySwitchUserTokenEvent::Response& response);
    void GetAppConfigHandler(const Network::Events::AppConfig_GetAppConfigEvent::Response& response);

    /// A form sign-in asked for while the automatic attempt was still running.
    bool formSignInWaiting_ = false;
};

}  // namespace Orvane::Options
