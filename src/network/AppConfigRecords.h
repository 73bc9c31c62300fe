#pragma once
// Record classes of the app-config and server-status operations.
#include <cstdint>
#include <string>
#include <string_view>

#include "network/CommonData.h"
#include "network/Envelope.h"

namespace Orvane::Network {

namespace AppConfigData {

struct ResponseIntegrativeContainer {
    OptionalText urnServiceUrl;
    template <class V>
    void Fields(V& v) {
        v("urnServiceUrl", urnServiceUrl);
    }
};

struct ResponseFlashvars {
    OptionalText token;
    int32_t sessionTicket = 0;
    template <class V>
    void Fields(V& v) {
        v("token", token);
        v("sessionTicket", sessionTicket);
    }
};

struct ResponseRuntime {
    OptionalText appUrnPath;
    template <class V>
    void Fields(V& v) {
        v("appUrnPath", appUrnPath);
    }
};

struct ResponseApplication {
    OptionalText name;
    OptionalText deploymentType;
    OptionalText version;
    bool saveStateEnabled = false;
    bool saveScoreEnabled = false;
    int32_t saveStateMaxSlots = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("deploymentType", deploymentType);
        v("version", version);
        v("saveStateEnabled", saveStateEnabled);
        v("saveScoreEnabled", saveScoreEnabled);
        v("saveStateMaxSlots", saveStateMaxSlots);
    }
};

struct ResponsePlayer {
    OptionalText nick;
    OptionalText gender;
    OptionalText logged;  // "true" or "false"
    int32_t id = 0;
    template <class V>
    void Fields(V& v) {
        v("nick", nick);
        v("gender", gender);
        v("logged", logged);
        v("id", id);
    }
};

struct Response {
    OptionalText status;
    ResponseIntegrativeContainer integrativeContainer;
    ResponseFlashvars flashvars;
    ResponseRuntime runtime;
    ResponseApplication application;
    ResponsePlayer player;
    /// Only in a web page's start configuration: the gateway the hosting page signed in at.
    OptionalText gatewayUrl;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("gatewayUrl", gatewayUrl);
        v("integrativeContainer", integrativeContainer);
        v("flashvars", flashvars);
        // The local gateway sends the runtime record under its field name; a web page's start
        // message uses the same key.
        v("runtime", runtime);
        v("application", application);
        v("player", player);
    }
};

struct ServerStatusResponse {
    OptionalText status;
    int64_t now = 0;
    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("now", now);
    }
};

}  // namespace AppConfigData

class AppConfig_GetAppConfig : public OperationRecords<CommonData::TokenOnly, AppConfigData::Response> {
public:
    static constexpr const char* targetURI = "getAppConfig";
    using ResponseIntegrativeContainer = AppConfigData::ResponseIntegrativeContainer;
    using ResponseFlashvars = AppConfigData::ResponseFlashvars;
    using ResponseRuntime = AppConfigData::ResponseRuntime;
    using ResponseApplication = AppConfigData::ResponseApplication;
    using ResponsePlayer = AppConfigData::ResponsePlayer;

    static std::string Request(const OptionalText& token);
    /// One data record on its own, not wrapped in an envelope (a web page's start configuration);
    /// empty when the text is not a JSON object.
    static std::optional<ResponseData> ResponseConfig(std::string_view config);
};

class ServerStatus_GetServerStatus
    : public OperationRecords<CommonData::TokenOnly, AppConfigData::ServerStatusResponse> {
public:
    static constexpr const char* targetURI = "getServerStatus";
    static std::string Request(const OptionalText& token);
};

}  // namespace Orvane::Network
