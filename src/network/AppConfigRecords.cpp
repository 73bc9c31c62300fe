#include "network/AppConfigRecords.h"

namespace Orvane::Network {

std::string AppConfig_GetAppConfig::Request(const OptionalText& token) { return Write(targetURI, {token}); }

AppConfig_GetAppConfig::ResponseData AppConfig_GetAppConfig::ResponseConfig(std::string_view config) {
    ResponseData data;
    engine::Json::FromText(config, data, engine::Json::AnswerLimits);
    return data;
}

std::string ServerStatus_GetServerStatus::Request(const OptionalText& token) { return Write(targetURI, {token}); }

}  // namespace Orvane::Network
