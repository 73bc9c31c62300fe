#pragma once

#include "RequestData.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace gateway {

struct GatewayContext;

// One operation of a service, by its target name in the envelope.
struct Operation {
  std::function<nlohmann::ordered_json(const RequestData&)> handle;
  // The answer data when the request cannot be served; a "message" is added to it.
  nlohmann::ordered_json failure = {{"status", "ERROR"}};
};

using Service = std::map<std::string, Operation, std::less<>>;
using ServiceTable = std::map<std::string, Service, std::less<>>;

inline const char* const kStatusOk = "ok";

using OperationFunction = nlohmann::ordered_json (*)(GatewayContext&, const RequestData&);

inline Operation MakeOperation(GatewayContext& context, OperationFunction function,
                               nlohmann::ordered_json failure = {{"status", "ERROR"}}) {
  return {[&context, function](const RequestData& data) { return function(context, data); }, std::move(failure)};
}

Service TokenService(GatewayContext& context);
Service AppConfigService(GatewayContext& context);
Service ServerStatusService(GatewayContext& context);
Service AppStateService(GatewayContext& context);
Service RankingService(GatewayContext& context);
Service MetricService(GatewayContext& context);

}  // namespace gateway
