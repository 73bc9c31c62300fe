#pragma once
// Where the gateway client talks to and how long it waits. Part of the application's
// configuration asset (its "gateway" object); every key may be left out.
#include <cstdint>
#include <string>

#include "engine/services/JsonValue.h"

namespace Orvane::Network {

struct GatewaySettings {
    /// A bare host ("host[:port]") gets the platform's scheme; a host given with its own scheme
    /// ("http://127.0.0.1:8787") is used as it stands.
    std::string productionHost = "gateway.pixel-detective.example";
    std::string testHost = "test-gateway.pixel-detective.example";
    /// Signs counter increments; the gateway checks them with the same value.
    int32_t counterSignatureKey = 795712065;
    /// An answer that never comes ends as a network error after these.
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;

    /// The settings in a configuration's "gateway" object; missing or mistyped keys keep their
    /// defaults.
    static GatewaySettings FromJson(const engine::Json::Value& object);
};

}  // namespace Orvane::Network
