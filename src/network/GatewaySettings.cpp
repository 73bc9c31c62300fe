/*
 * Reads the gateway settings out of a parsed JSON object. FromJson starts from the defaults of
 * GatewaySettings and passes each field to a helper that overwrites it only when the key exists
 * with a usable value, so one bad entry does not disturb the others.
 */
#include "network/GatewaySettings.h"

#include <limits>

#include "engine/services/Json.h"

namespace Orvane::Network {

namespace {

void TakeText(const engine::Json::Value& object, const char* key, std::string& field) {
    auto found = object.find(key);
    if (found != object.end() && found->is_string()) field = found->get<std::string>();
}

void TakeSeconds(const engine::Json::Value& object, const char* key, double& field) {
    auto found = object.find(key);
    // Zero and negative times are refused as well as non-numbers, so the default time-out stays in
    // force.
    if (found != object.end() && found->is_number() && found->get<double>() > 0) field = found->get<double>();
}

// A 32-bit pattern: a signed value or its unsigned spelling.
void TakeKey(const engine::Json::Value& object, const char* key, int32_t& field) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return;
    const int64_t value = found->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max()) return;
    // Going through uint32_t keeps the low 32 bits for both spellings: 4294967295 and -1 both end
    // as -1, and 4000000000 becomes -294967296.
    field = static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

GatewaySettings GatewaySettings::FromJson(const engine::Json::Value& object) {
    GatewaySettings settings;
    if (!object.is_object()) return settings;
    TakeText(object, "productionHost", settings.productionHost);
    TakeText(object, "testHost", settings.testHost);
    TakeKey(object, "counterSignatureKey", settings.counterSignatureKey);
    TakeSeconds(object, "connectTimeoutSeconds", settings.connectTimeoutSeconds);
    TakeSeconds(object, "totalTimeoutSeconds", settings.totalTimeoutSeconds);
    return settings;
}

}  // namespace Orvane::Network
