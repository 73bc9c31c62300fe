#pragma once
// The core's configuration asset, read from a data file at start.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framing/JinglePlayback.h"
#include "network/GatewaySettings.h"

namespace Orvane::Core {

/// Whether the gateway client may run; the network client takes these as its own enumerations.
enum class NetworkServices { Disabled = 0, Enabled = 1 };
/// Which gateway host the mobile and development builds talk to.
enum class TargetServer { Production = 0, Test = 1 };

struct ApplicationConfig {
    bool verbose = false;
    NetworkServices networkServises = NetworkServices::Disabled;
    TargetServer serverMobileAndEditor = TargetServer::Production;
    std::string UUID;
    int32_t switchTokenKey = 0;
    Animations::JinglePlayback playback = Animations::JinglePlayback::Enabled;
    bool playInEditor = false;
    /// The code word that opens the hidden test panel.
    std::string testPanelCodeWord = "TOGRU";
    /// Gateway hosts, the counter signature key and the time-outs of the network client.
    Network::GatewaySettings gateway;

    /// The configuration in its JSON form; nothing (and an error line) when the text is not a
    /// configuration object. Missing keys keep their defaults.
    static std::shared_ptr<ApplicationConfig> FromJson(std::string_view text);
    /// The asset under assets/ ("Data/ApplicationConfig"); nothing when it is missing or broken.
    static std::shared_ptr<ApplicationConfig> LoadAsset(std::string_view path = "Data/ApplicationConfig");
};

}  // namespace Orvane::Core
