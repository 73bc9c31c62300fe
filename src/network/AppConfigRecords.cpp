/*
 * Writes the request texts of the two operations and reads a bare configuration record. It also
 * instantiates the envelope templates for both record types.
 */
#include "network/AppConfigRecords.h"

#include "network/EnvelopeText.h"

namespace Orvane::Network {

std::string AppConfig_GetAppConfig::Request(const OptionalText& token) { return Write(targetURI, {token}); }

std::optional<AppConfig_GetAppConfig::ResponseData> AppConfig_GetAppConfig::ResponseConfig(std::string_view config) {
    ResponseData data;
    // Parsing fills a local record, so a failure returns nothing and never a half-filled result.
    if (!engine::Json::FromText(config, data, engine::Json::AnswerLimits)) return std::nullopt;
    return data;
}

std::string ServerStatus_GetServerStatus::Request(const OptionalText& token) { return Write(targetURI, {token}); }

// The envelope of each operation above.
template class OperationRecords<CommonData::TokenOnly, AppConfigData::Response>;
template class OperationRecords<CommonData::TokenOnly, AppConfigData::ServerStatusResponse>;

}  // namespace Orvane::Network
