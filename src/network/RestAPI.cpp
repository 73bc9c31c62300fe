/*
 * Sets up the class-wide gateway state and builds the address the services post to. Both
 * constructors first check the UUID and attach the service components to the core's scene object;
 * then one takes the target server from its argument, the other reads it from the web page's
 * configuration together with the sign-in data. Services later read that state through the static
 * members, so it outlives the object that wrote it. The address is put together from Settings and
 * the current server at each request.
 */
#include "network/RestAPI.h"

#include "core/BooleanText.h"
#include "core/Tamble.h"
#include "core/Trace.h"
#include "core/Validator.h"
#include "engine/core/GameObject.h"
#include "engine/services/Platform.h"
#include "network/AppConfig.h"
#include "network/AppConfigRecords.h"
#include "network/AppState.h"
#include "network/Metric.h"
#include "network/Ranking.h"
#include "network/ServerStatus.h"
#include "network/Token.h"

namespace Orvane::Network {

using Tools::Trace;

RestAPI::RestAPI(const std::optional<std::string>& uuid, int32_t switchTokenKey, TargetServer server) {
    Trace::Log("RestAPI Mobile and Editor init");
    // With an invalid UUID the constructor stops here: no service is added and the static state
    // keeps its former values.
    if (!ServicesEnabled(uuid)) return;
    // The parameters hide the static members of the same name, so the class prefix is needed to
    // write the shared state.
    RestAPI::server = server;
    RestAPI::switchTokenKey = switchTokenKey;
}

RestAPI::RestAPI(const std::optional<std::string>& uuid, int32_t switchTokenKey, const std::string& config) {
    Trace::Log("RestAPI WebGL init");
    if (!ServicesEnabled(uuid)) return;
    RestAPI::switchTokenKey = switchTokenKey;
    // Runs only after the UUID check has passed, so a rejected client never changes the gateway or
    // the signed-in user.
    ConfigWebGL(config);
    Trace::LogWarning("RestAPI ok");
}

bool RestAPI::ServicesEnabled(const std::optional<std::string>& uuid) {
    if (!Tools::Validator::IsUuid(uuid)) {
        Trace::LogWarning("UUID in Application Config is not valid!");
        return false;
    }
    RestAPI::uuid = uuid;
    AddServices();
    return true;
}

void RestAPI::ConfigWebGL(const std::string& config) {
    const std::optional<AppConfig_GetAppConfig::ResponseData> read = AppConfig_GetAppConfig::ResponseConfig(config);
    // The text itself may hold a token: only the fact is logged.
    if (!read) Trace::LogError("RestAPI: the start configuration is not a JSON object; nobody is signed in", true);
    // An unreadable text goes on as a default record, so the sign-in data below is still
    // overwritten instead of keeping that of an earlier client.
    const AppConfig_GetAppConfig::ResponseData data = read.value_or(AppConfig_GetAppConfig::ResponseData{});
    // Only the exact text "TEST" selects the test gateway; "test" or any other value means
    // production.
    server = data.application.deploymentType == "TEST" ? TargetServer::Test : TargetServer::Production;
    // A missing flag quietly means not signed in, while a flag that is present but unreadable
    // gives the same result with a warning.
    if (!data.player.logged) {
        UserLogged = false;
    } else if (const std::optional<bool> logged = Core::ParseBooleanText(*data.player.logged)) {
        UserLogged = *logged;
    } else {
        // Nobody is taken as signed in on a flag that says neither yes nor no.
        UserLogged = false;
        Trace::LogWarning("RestAPI: the start configuration's player.logged is not true or false");
    }
    if (data.gatewayUrl) {
        // The token was issued there, so the game talks to the same gateway.
        if (data.gatewayUrl->starts_with("http://") || data.gatewayUrl->starts_with("https://")) {
            // Both hosts are replaced, so the address is the same whichever server was chosen
            // above. The scheme stays in the text, and EncodeGatewayUrl then uses it unchanged.
            Settings.testHost = Settings.productionHost = *data.gatewayUrl;
        } else {
            Trace::LogWarning("RestAPI: the start configuration's gatewayUrl is not an http(s) address");
        }
    }
    Credentials = Data::Credentials(data.player.nick, std::nullopt);
    SessionTicket = data.flashvars.sessionTicket;
    Token = data.flashvars.token;
}

void RestAPI::AddServices() {
    Core::Tamble* core = Core::Tamble::Instance();
    // Without a core there is nothing to attach to, so the method ends with a warning;
    // ServicesEnabled still returns true and the constructor goes on.
    if (!core) {
        Trace::LogWarning("Tamble prefab is missing!");
        return;
    }
    engine::GameObject& host = core->gameObject;
    // Inside RestAPI the plain name Token means the static token text, so the component class
    // needs its namespace.
    tokenService = &host.AddComponent<Network::Token>();
    appConfigService = &host.AddComponent<Network::AppConfig>();
    serverStatusService = &host.AddComponent<Network::ServerStatus>();
    appStateService = &host.AddComponent<Network::AppState>();
    rankingService = &host.AddComponent<Network::Ranking>();
    metricService = &host.AddComponent<Network::Metric>();
}

std::string RestAPI::EncodeGatewayUrl() {
    // Slashes at the end are cut because the path brings its own: "h/" becomes "h", and outside
    // the web the result is "https:" followed by "//h/rest/{0}/amfJson".
    std::string host = server == TargetServer::Test ? Settings.testHost : Settings.productionHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The placeholder stays in the returned text; ServiceBase::Request puts the service's name
    // there.
    const std::string path = "/rest/{0}/amfJson";
    if (host.find("://") != std::string::npos) return host + path;
    // Only a web page can resolve an address without a scheme; everything else uses TLS.
    const std::string scheme = engine::Platform::IsWeb() ? "" : "https:";
    return scheme + "//" + host + path;
}

void RestAPI::CreateTokenMobileEditorHandler(const Events::Token_CreateTokenEvent::Response& response) {
    using Channel = Events::Token_CreateTokenEvent;
    // The handler unsubscribes before looking at the outcome, so one subscription reports one
    // token request. The listener must be built from the same object and method as at subscription
    // to be matched.
    Channel::RemoveEventListener(Channel::Type::CreateToken,
                                 Channel::ListenerType::Of(this, &RestAPI::CreateTokenMobileEditorHandler));
    if (response.eventStatus != Channel::Status::Ok) {
        Trace::LogWarning("RestAPI create Token fail!");
    } else {
        Trace::LogWarning("RestAPI ok");
    }
}

// Static members survive every client object, so each one is put back to its initial value by
// hand; a new static field needs its own line here.
void RestAPI::ResetState() {
    uuid.reset();
    switchTokenKey = 0;
    server = TargetServer::Production;
    tokenService.Reset();
    appConfigService.Reset();
    serverStatusService.Reset();
    appStateService.Reset();
    rankingService.Reset();
    metricService.Reset();
    Token.reset();
    UserLogged = false;
    Credentials.reset();
    SessionTicket = 0;
    ConfigJson.reset();
    SwitchUserToken.reset();
    Settings = GatewaySettings();
}

}  // namespace Orvane::Network
