/*
 * Signs the player in through a chain of gateway requests, each sent by a step method and
 * continued by its handler. With a stored switch token a device runs CreateToken,
 * UpdateSwitchUserTokens, ApplySwitchUserToken, GetAppConfig; from the form it runs CreateToken,
 * Login, CreateSwitchUserToken, GetAppConfig; the web only logs in. The scenario decides how a
 * shared handler goes on. A step subscribes, starts a timeout and then sends; its handler stops
 * the timeout and unsubscribes before the next step. Results reach the form through the overlay.
 */
#include "options/Services.h"

#include "core/PlayerApp.h"
#include "engine/log/Log.h"
#include "network/AppConfig.h"
#include "network/RestAPI.h"
#include "network/Token.h"
#include "options/Options.h"
#include "options/StoredSecret.h"

namespace Orvane::Options {

using Network::RestAPI;
using namespace Network::Events;

namespace {

template <class Channel>
void Subscribe(typename Channel::ListenerType listener) {
    Channel::AddEventListener(typename Channel::Type{}, std::move(listener));
}

template <class Channel>
void Unsubscribe(const typename Channel::ListenerType& listener) {
    // Exists() is asked first, so a clean-up can name channels that were not used in this run.
    if (Channel::Exists()) Channel::RemoveEventListener(typename Channel::Type{}, listener);
}

bool Succeeded(const ResponseBase& response) { return response.eventStatus == EventStatus::Ok; }

/// "eventStatus: <word>" with the code and error every handler line ends with.
std::string Outcome(const ResponseBase& response) {
    return "eventStatus: " + Services::ColorIt(StatusName(response.eventStatus)) +
           ", code: " + std::to_string(response.code) + ", error: " + response.error.value_or("");
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

void Signed(bool state, SignInProblem problem = SignInProblem::None) {
    if (Options* overlay = Options::Instance()) overlay->UserSigned(state, problem);
}

/// A failed step's problem as the form tells it: the gateway could not be reached, or something
/// else went wrong on the way.
SignInProblem StepProblem(const ResponseBase& response) {
    return response.eventStatus == EventStatus::NetworkError ? SignInProblem::Unreachable : SignInProblem::Failed;
}

/// A refused login is the name or the password; any other failure is the step's.
SignInProblem LoginProblem(const ResponseBase& response) {
    // Only Error blames the credentials; NetworkError gives Unreachable and HttpError gives
    // Failed.
    return response.eventStatus == EventStatus::Error ? SignInProblem::WrongCredentials : StepProblem(response);
}

void Ready() {
    if (Options* overlay = Options::Instance()) overlay->Ready();
}

// A sign-in the device's key store could not keep is told to the player, not only to the log.
engine::Task TellWhenNotRemembered(std::shared_ptr<engine::SecretResult> stored) {
    co_await stored;
    if (stored->IsOk()) co_return;
    engine::Log::Warning("This device will not remember the sign-in at the next start");
    // Looked up only now, since the overlay may have gone during the wait.
    Options* overlay = Options::Instance();
    if (overlay && overlay->user) overlay->user->SignInNotRemembered();
}

}  // namespace

// Runs inside the overlay's Awake, before the child parts are found, so it can use the live
// instance and its coroutines but not yet its panels.
Services::Services() {
    if (Core::PlayerApp::WebGLPlatform()) {
        scenario = Scenario::Web;
        Ready();
        return;
    }
    // Set before the lookup starts, so a form sign-in entered while the store is being read is
    // queued.
    scenario = Scenario::MobileAuto;
    Options* overlay = Options::Instance();
    if (!overlay) {
        engine::Log::Error("Options prefab is missing!");
        return;
    }
    overlay->StartCoroutine(LookUpStoredToken());
}

// The listeners point at this object, so they have to go with it.
Services::~Services() { UnsubscribeAll(); }

void Services::UnsubscribeAll() {
    // The listener is built again here, so removal relies on two listeners made from the same
    // object and method comparing equal.
    Unsubscribe<Token_CreateTokenEvent>(Token_CreateTokenEvent::ListenerType::Of(this, &Services::CreateTokenHandler));
    Unsubscribe<Token_LoginEvent>(Token_LoginEvent::ListenerType::Of(this, &Services::LoginHandler));
    Unsubscribe<Token_CreateSwitchUserTokenEvent>(
        Token_CreateSwitchUserTokenEvent::ListenerType::Of(this, &Services::CreateSwitchUserTokenHandler));
    Unsubscribe<Token_UpdateSwitchUserTokensEvent>(
        Token_UpdateSwitchUserTokensEvent::ListenerType::Of(this, &Services::UpdateSwitchUserTokensHandler));
    Unsubscribe<Token_ApplySwitchUserTokenEvent>(
        Token_ApplySwitchUserTokenEvent::ListenerType::Of(this, &Services::ApplySwitchUserTokenHandler));
    Unsubscribe<AppConfig_GetAppConfigEvent>(
        AppConfig_GetAppConfigEvent::ListenerType::Of(this, &Services::GetAppConfigHandler));
}

std::string Services::ColorIt(std::string_view status) {
    const std::string word(status);
    if (word == "Ok") return "<color=#A6AE3A>" + word + "</color>";
    if (word == "Error") return "<color=#E34444>" + word + "</color>";
    if (word == "NetworkError") return "<color=#F46C30>" + word + "</color>";
    if (word == "HttpError") return "<color=#FFA300>" + word + "</color>";
    return "<b><color=#4B88CF>" + word + "</color></b>";
}

// Chooses between the two device chains. A non-empty stored token starts the automatic one; a
// missing or empty one hands over to the form, where a sign-in queued during the wait runs at
// once.
engine::Task Services::LookUpStoredToken() {
    auto lookup = Data::StoredSecret::Read(keyUserSwitchToken);
    co_await lookup;
    std::optional<std::string> stored = lookup->Value();
    if (stored && !stored->empty()) {
        RestAPI::SwitchUserToken = std::move(stored);
        CreateToken();
    } else {
        // Changed before SignInUser is called, which would otherwise queue the same sign-in again.
        scenario = Scenario::MobileForm;
        Ready();
        if (formSignInWaiting_) {
            formSignInWaiting_ = false;
            SignInUser(credentials);
        }
    }
}

// On a device's form, picks up the chain at the first step still needed: CreateToken without a
// token, Login with a token nobody has logged in with, CreateSwitchUserToken after that. The entry
// is kept in the member because CreateTokenHandler logs in with it later. Queued sign-ins pass
// that same member in, so entered may be the object it is assigned to.
void Services::SignInUser(const Credentials& entered) {
    switch (scenario) {
        case Scenario::MobileForm:
            credentials = entered;
            if (!RestAPI::Token || RestAPI::Token->empty()) {
                CreateToken();
            } else if (!RestAPI::UserLogged) {
                // A token of this run that nobody has logged in with yet (the automatic attempt's).
                Login(credentials);
            } else {
                CreateSwitchUserToken();
            }
            break;
        case Scenario::Web:
            Login(entered);
            break;
        case Scenario::MobileAuto:
            // The automatic attempt is still running; the form's turn comes if it fails.
            credentials = entered;
            formSignInWaiting_ = true;
            break;
    }
}

// Ends the automatic chain and hands over to the form. A queued form sign-in comes first and runs
// without the failure being reported; otherwise reportUnsigned chooses between telling the form
// that nobody is signed in and only logging that the overlay is ready.
void Services::AutomaticAttemptFailed(bool reportUnsigned) {
    // SignInUser switches on the scenario; still in MobileAuto it would queue the entry again and
    // start nothing.
    scenario = Scenario::MobileForm;
    if (formSignInWaiting_) {
        formSignInWaiting_ = false;
        SignInUser(credentials);
        return;
    }
    if (reportUnsigned) {
        Signed(false);
    } else {
        Ready();
    }
}

void Services::StoreSwitchUserToken() {
    // With no token in memory the stored one is left as it is.
    if (!RestAPI::SwitchUserToken) return;
    Options* overlay = Options::Instance();
    auto stored = Data::StoredSecret::Write(keyUserSwitchToken, *RestAPI::SwitchUserToken, overlay);
    if (overlay) overlay->StartCoroutine(TellWhenNotRemembered(std::move(stored)));
}

// Stops the step in progress before clearing anything: with the timer cancelled and the listeners
// gone, neither its timeout nor its late answer can carry the old attempt on. Deleting the stored
// token at the end means the next start finds none and waits for the form.
void Services::SignOut() {
    engine::Log::Info("Token SignOut");
    AnswerCame();
    UnsubscribeAll();
    formSignInWaiting_ = false;
    if (scenario != Scenario::Web) {
        // The web's session is the hosting page's to end; a device ends its own token.
        if (Network::Token* service = RestAPI::TokenService(); service && RestAPI::Token) service->KillToken(RestAPI::Token);
        // Only after KillToken, which needs the token to name what is to end.
        RestAPI::Token.reset();
        scenario = Scenario::MobileForm;
    }
    RestAPI::UserLogged = false;
    RestAPI::Credentials.reset();
    DropStoredToken();
}

// Starts the timeout that guards the current step. The margin on top of the request's own total
// timeout lets an ordinary failure arrive through the handler first. Cancelling before starting
// keeps a timer of an earlier step from ending this one.
void Services::ExpectAnswer() {
    Options* overlay = Options::Instance();
    if (!overlay) return;
    overlay->CancelInvoke();
    overlay->Invoke([this] { NoAnswer(); },
                    static_cast<float>(RestAPI::Settings.totalTimeoutSeconds + AnswerMarginSeconds));
}

void Services::AnswerCame() {
    if (Options* overlay = Options::Instance()) overlay->CancelInvoke();
}

// Ends an attempt whose handler was not called in time. The listeners go first, so an answer
// arriving afterwards cannot continue a chain already reported as failed.
void Services::NoAnswer() {
    engine::Log::Warning("The gateway gave no readable answer; the sign-in attempt ends");
    UnsubscribeAll();
    if (scenario == Scenario::MobileAuto) {
        AutomaticAttemptFailed(true);  // the stored token stays for the next start
    } else {
        Signed(false, SignInProblem::Failed);
    }
}

// Clears the copy in memory as well as the stored one; if it stayed, StoreSwitchUserToken could
// write it back.
void Services::DropStoredToken() {
    RestAPI::SwitchUserToken.reset();
    Data::StoredSecret::Delete(keyUserSwitchToken, Options::Instance());
}

// ---- steps -------------------------------------------------------------------------------------

void Services::CreateToken() {
    engine::Log::Info("Token CreateToken UUID: " + RestAPI::UUID().value_or(""));
    Network::Token* service = RestAPI::TokenService();
    if (!service) return;
    // Subscribed and timed before the request goes out, so even an immediate answer finds its
    // listener and a timer to cancel. The other steps keep this order.
    Subscribe<Token_CreateTokenEvent>(Token_CreateTokenEvent::ListenerType::Of(this, &Services::CreateTokenHandler));
    ExpectAnswer();
    service->CreateToken(RestAPI::UUID());
}

void Services::Login(const Credentials& entered) {
    engine::Log::Info("Token Login user: " + entered.user.value_or(""));
    Network::Token* service = RestAPI::TokenService();
    if (!service) return;
    Subscribe<Token_LoginEvent>(Token_LoginEvent::ListenerType::Of(this, &Services::LoginHandler));
    ExpectAnswer();
    service->Login(entered, RestAPI::Token, true);
}

void Services::CreateSwitchUserToken() {
    engine::Log::Info("Token CreateSwitchUserToken");
    Network::Token* service = RestAPI::TokenService();
    if (!service) return;
    Subscribe<Token_CreateSwitchUserTokenEvent>(
        Token_CreateSwitchUserTokenEvent::ListenerType::Of(this, &Services::CreateSwitchUserTokenHandler));
    ExpectAnswer();
    service->CreateSwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::Token);
}

void Services::UpdateSwitchUserTokens() {
    engine::Log::Info("Token UpdateSwitchUserTokens");
    Network::Token* service = RestAPI::TokenService();
    if (!service) return;
    Subscribe<Token_UpdateSwitchUserTokensEvent>(
        Token_UpdateSwitchUserTokensEvent::ListenerType::Of(this, &Services::UpdateSwitchUserTokensHandler));
    ExpectAnswer();
    // The list holds just the stored token, so the first verdict in the answer is the one that
    // counts.
    service->UpdateSwitchUserToken(RestAPI::SwitchTokenKey(), {RestAPI::SwitchUserToken.value_or("")}, RestAPI::Token);
}

void Services::ApplySwitchUserToken() {
    engine::Log::Info("Token ApplySwitchUserToken");
    Network::Token* service = RestAPI::TokenService();
    if (!service) return;
    Subscribe<Token_ApplySwitchUserTokenEvent>(
        Token_ApplySwitchUserTokenEvent::ListenerType::Of(this, &Services::ApplySwitchUserTokenHandler));
    ExpectAnswer();
    service->ApplySwitchUserToken(RestAPI::SwitchTokenKey(), RestAPI::SwitchUserToken, RestAPI::Token);
}

void Services::GetAppConfig() {
    engine::Log::Info("AppConfig: GetAppConfig");
    Network::AppConfig* service = RestAPI::AppConfigService();
    if (!service) return;
    Subscribe<AppConfig_GetAppConfigEvent>(
        AppConfig_GetAppConfigEvent::ListenerType::Of(this, &Services::GetAppConfigHandler));
    ExpectAnswer();
    service->GetAppConfig(RestAPI::Token);
}

// ---- handlers ----------------------------------------------------------------------------------

void Services::CreateTokenHandler(const Token_CreateTokenEvent::Response& response) {
    // Comes first in each handler; after the next step had started, it would cancel that step's
    // timeout.
    AnswerCame();
    engine::Log::Info("Token CreateTokenHandler " + Outcome(response));
    Unsubscribe<Token_CreateTokenEvent>(Token_CreateTokenEvent::ListenerType::Of(this, &Services::CreateTokenHandler));
    const bool ok = Succeeded(response);
    switch (scenario) {
        case Scenario::MobileForm:
            // Logs in with the entry SignInUser kept while the token was being made.
            if (ok) Login(credentials);
            else Signed(false, StepProblem(response));
            break;
        case Scenario::MobileAuto:
            if (ok) UpdateSwitchUserTokens();
            else AutomaticAttemptFailed(false);  // the stored token stays for the next start
            break;
        case Scenario::Web: break;
    }
}

void Services::LoginHandler(const Token_LoginEvent::Response& response) {
    AnswerCame();
    engine::Log::Info("Token LoginHandler eventStatus: " + ColorIt(StatusName(response.eventStatus)) +
                      ", status: " + response.status.value_or("") + ", code: " + std::to_string(response.code) +
                      ", error: " + response.error.value_or(""));
    Unsubscribe<Token_LoginEvent>(Token_LoginEvent::ListenerType::Of(this, &Services::LoginHandler));
    if (!Succeeded(response)) {
        // Without the token, the next try from a device's form starts again at CreateToken.
        RestAPI::Token.reset();
        Signed(false, LoginProblem(response));
        return;
    }
    // A device goes on to make a switch token for its next start; the web is finished here.
    if (scenario == Scenario::MobileForm) CreateSwitchUserToken();
    else if (scenario == Scenario::Web) Signed(true);
}

void Services::CreateSwitchUserTokenHandler(const Token_CreateSwitchUserTokenEvent::Response& response) {
    AnswerCame();
    engine::Log::Info("Token CreateSwitchUserTokenHandler " + Outcome(response));
    Unsubscribe<Token_CreateSwitchUserTokenEvent>(
        Token_CreateSwitchUserTokenEvent::ListenerType::Of(this, &Services::CreateSwitchUserTokenHandler));
    if (!Succeeded(response)) {
        // The form attempt ends here, and no older switch token is left to sign in with at the
        // next start.
        DropStoredToken();
        Signed(false, StepProblem(response));
        return;
    }
    // Stored before the configuration is read, so a failure there does not cost the player the
    // remembered sign-in.
    StoreSwitchUserToken();
    GetAppConfig();
}

void Services::UpdateSwitchUserTokensHandler(const Token_UpdateSwitchUserTokensEvent::Response& response) {
    AnswerCame();
    const auto& valid = response.switchUserTokensValid;
    engine::Log::Info("Token UpdateSwitchUserTokenHandler eventStatus: " + ColorIt(StatusName(response.eventStatus)) +
                      ", switchUserTokenValid: " + (valid.empty() ? "" : BoolText(valid.front())) +
                      ", code: " + std::to_string(response.code) + ", error: " + response.error.value_or(""));
    Unsubscribe<Token_UpdateSwitchUserTokensEvent>(
        Token_UpdateSwitchUserTokensEvent::ListenerType::Of(this, &Services::UpdateSwitchUserTokensHandler));
    // An answer without a verdict on the token cannot vouch for it.
    if (Succeeded(response) && !valid.empty() && valid.front()) {
        // An Ok answer with {true} gets here; {false} and {} fall through to the drop below.
        ApplySwitchUserToken();
        return;
    }
    // Dropped before the failure is passed on, because that may start a queued form sign-in at
    // once, and it then begins without the old token in memory.
    DropStoredToken();
    AutomaticAttemptFailed(true);
}

void Services::ApplySwitchUserTokenHandler(const Token_ApplySwitchUserTokenEvent::Response& response) {
    AnswerCame();
    engine::Log::Info("Token ApplySwitchUserTokenHandler eventStatus: " + ColorIt(StatusName(response.eventStatus)) +
                      ", code: " + std::to_string(response.code) + ", error: " + response.error.value_or(""));
    Unsubscribe<Token_ApplySwitchUserTokenEvent>(
        Token_ApplySwitchUserTokenEvent::ListenerType::Of(this, &Services::ApplySwitchUserTokenHandler));
    if (!Succeeded(response)) {
        DropStoredToken();
        AutomaticAttemptFailed(true);
        return;
    }
    // Written from memory, so the store holds the switch token that is current after the apply
    // step.
    StoreSwitchUserToken();
    GetAppConfig();
}

void Services::GetAppConfigHandler(const AppConfig_GetAppConfigEvent::Response& response) {
    AnswerCame();
    // The configuration text carries the session ticket and the token: only the verdict is logged.
    engine::Log::Info("AppConfig GetAppConfigHandler eventStatus: " + ColorIt(StatusName(response.eventStatus)) +
                      ", playerLogged: " + BoolText(response.playerLogged) +
                      ", playerName: " + response.playerName.value_or("") + ", code: " +
                      std::to_string(response.code) + ", error: " + response.error.value_or(""));
    Unsubscribe<AppConfig_GetAppConfigEvent>(
        AppConfig_GetAppConfigEvent::ListenerType::Of(this, &Services::GetAppConfigHandler));
    if (Succeeded(response)) {
        // The automatic chain never logs in with a password, so the gateway's word that the
        // player is signed in is what lets the rest of the game (the cloud save) know it.
        if (scenario == Scenario::MobileAuto && response.playerLogged) RestAPI::UserLogged = true;
        Signed(true);
        return;
    }
    // Only the configuration read failed. The form chain has its switch token by now and still
    // counts as signed in; the automatic one falls back to the form.
    switch (scenario) {
        case Scenario::MobileForm: Signed(true); break;
        case Scenario::MobileAuto: AutomaticAttemptFailed(true); break;  // the stored token stays
        case Scenario::Web: break;
    }
}

}  // namespace Orvane::Options
