/*
 * Builds the core's settings from JSON text, handed in directly or loaded as a text asset by path.
 * Reading starts from an object that holds the defaults, and a simple field is overwritten only
 * when its key is present with a fitting kind of value. Text that fails as a whole yields null,
 * while one unfitting simple value just leaves that field at its default.
 */
#include "core/ApplicationConfig.h"

#include "core/Trace.h"
#include "engine/resources/Resources.h"
#include "engine/services/Json.h"

namespace Orvane::Core {

namespace {

// The field's type decides which JSON kind is accepted, and another kind is passed over without a
// message: "verbose": 1 leaves the bool false. Enums are read as integers, so 1 selects
// NetworkServices::Enabled.
template <class T>
void Take(const engine::Json::Value& json, const char* key, T& field) {
    auto found = json.find(key);
    if (found == json.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) field = found->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string()) field = found->template get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if (found->is_number_integer()) field = static_cast<T>(found->template get<int>());
    } else {
        if (found->is_number_integer()) field = found->template get<T>();
    }
}

}  // namespace

std::shared_ptr<ApplicationConfig> ApplicationConfig::FromJson(std::string_view text) {
    const auto json = engine::Json::Parse(text, engine::Json::AssetLimits);
    if (!json || !json->is_object()) {
        // The parser's reason is added only when parsing itself failed; well-formed JSON such as
        // [] has none.
        Tools::Trace::LogError("Application config is not a JSON object" + (json ? std::string() : ": " + json.error),
                               true);
        return nullptr;
    }
    auto config = std::make_shared<ApplicationConfig>();
    Take(*json, "verbose", config->verbose);
    Take(*json, "networkServises", config->networkServises);
    Take(*json, "serverMobileAndEditor", config->serverMobileAndEditor);
    Take(*json, "UUID", config->UUID);
    Take(*json, "switchTokenKey", config->switchTokenKey);
    Take(*json, "playback", config->playback);
    Take(*json, "playInEditor", config->playInEditor);
    Take(*json, "testPanelCodeWord", config->testPanelCodeWord);
    if (auto gateway = json->find("gateway"); gateway != json->end()) {
        config->gateway = Network::GatewaySettings::FromJson(*gateway);
    }
    return config;
}

std::shared_ptr<ApplicationConfig> ApplicationConfig::LoadAsset(std::string_view path) {
    const auto asset = engine::Resources::LoadText(path);
    if (!asset) return nullptr;
    return FromJson(asset->text);
}

}  // namespace Orvane::Core
