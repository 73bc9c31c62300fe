#include "GatewayContext.h"
#include "Operation.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

// The key of the runtime record; the client reads the same key, also from a web page's start message.
constexpr const char* kRuntimeKey = "runtime";

ordered_json PlayerRecord(const std::optional<Player>& player) {
  if (!player) return {{"nick", ""}, {"gender", ""}, {"logged", "false"}, {"id", 0}};
  return {{"nick", player->nick}, {"gender", player->gender}, {"logged", "true"}, {"id", player->id}};
}

ordered_json GetAppConfig(GatewayContext& context, const RequestData& data) {
  const std::string token = data.Text("token");
  const LiveSession live = context.RequireLive(token);
  const Application& app = live.application;
  const auto& player = live.player;
  return {
      {"status", kStatusOk},
      {"integrativeContainer", {{"urnServiceUrl", app.urnServiceUrl}}},
      {"flashvars", {{"token", token}, {"sessionTicket", live.session.sessionTicket}}},
      {kRuntimeKey, {{"appUrnPath", app.appUrnPath}}},
      {"application",
       {{"name", app.name},
        {"deploymentType", app.deploymentType},
        {"version", app.version},
        {"saveStateEnabled", app.saveStateEnabled},
        {"saveScoreEnabled", app.saveScoreEnabled},
        {"saveStateMaxSlots", app.saveStateMaxSlots}}},
      {"player", PlayerRecord(player)},
  };
}

// The server's clock is public knowledge, so no token is needed to read it.
ordered_json GetServerStatus(GatewayContext& context, const RequestData&) {
  return {{"status", kStatusOk}, {"now", context.clock()}};
}
}  // namespace

Service AppConfigService(GatewayContext& context) {
  return {{"getAppConfig", MakeOperation(context, GetAppConfig)}};
}

Service ServerStatusService(GatewayContext& context) {
  return {{"getServerStatus", MakeOperation(context, GetServerStatus)}};
}

}  // namespace gateway
