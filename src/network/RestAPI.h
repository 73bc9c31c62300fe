#pragma once
// The gateway client. An object is made by the core, but all state is class-wide: which gateway
// is addressed, the token and the signed-in user, and the six service components that run the
// operations on the core's scene object.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ApplicationConfig.h"
#include "engine/core/Ref.h"
#include "network/GatewaySettings.h"
#include "network/data/Credentials.h"
#include "network/events/TokenEvents.h"

namespace Orvane::Network {

class Token;
class AppConfig;
class ServerStatus;
class AppState;
class Ranking;
class Metric;

class RestAPI {
public:
    using NetworkServices = Core::NetworkServices;
    using TargetServer = Core::TargetServer;

    /// Mobile and development builds: the gateway comes from the configuration.
    RestAPI(const std::optional<std::string>& uuid, int32_t switchTokenKey, TargetServer server);
    /// Web builds: the hosting page's start configuration says which gateway and who is signed in.
    RestAPI(const std::optional<std::string>& uuid, int32_t switchTokenKey, const std::string& config);

    // Written by RestAPI only.
    static const std::optional<std::string>& UUID() { return uuid; }
    static int32_t SwitchTokenKey() { return switchTokenKey; }
    static TargetServer Server() { return server; }
    static Network::Token* TokenService() { return tokenService.Get(); }
    static Network::AppConfig* AppConfigService() { return appConfigService.Get(); }
    static Network::ServerStatus* ServerStatusService() { return serverStatusService.Get(); }
    static Network::AppState* AppStateService() { return appStateService.Get(); }
    static Network::Ranking* RankingService() { return rankingService.Get(); }
    static Network::Metric* MetricService() { return metricService.Get(); }

    // Written by any part of the app.
    static inline std::optional<std::string> Token;
    static inline bool UserLogged = false;
    static inline std::optional<Data::Credentials> Credentials;
    static inline int32_t SessionTicket = 0;
    static inline std::optional<std::string> ConfigJson;
    static inline std::optional<std::string> SwitchUserToken;

    /// Gateway hosts, the counter signature key and the time-outs; the core sets them from its
    /// configuration before it makes a client.
    static inline GatewaySettings Settings;

    /// The gateway address with "{0}" in place of the service name, built from the current
    /// Server on every call.
    static std::string URL() { return EncodeGatewayUrl(); }

    /// Not subscribed by anything here; kept for callers that want the outcome of a token request.
    void CreateTokenMobileEditorHandler(const Events::Token_CreateTokenEvent::Response& response);

    /// Everything back to "never written"; for tests.
    static void ResetState();

private:
    bool ServicesEnabled(const std::optional<std::string>& uuid);
    void ConfigWebGL(const std::string& config);
    void AddServices();
    static std::string EncodeGatewayUrl();

    static inline std::optional<std::string> uuid;
    static inline int32_t switchTokenKey = 0;
    static inline TargetServer server = TargetServer::Production;
    static inline engine::Ref<Network::Token> tokenService;
    static inline engine::Ref<Network::AppConfig> appConfigService;
    static inline engine::Ref<Network::ServerStatus> serverStatusService;
    static inline engine::Ref<Network::AppState> appStateService;
    static inline engine::Ref<Network::Ranking> rankingService;
    static inline engine::Ref<Network::Metric> metricService;
};

}  // namespace Orvane::Network
