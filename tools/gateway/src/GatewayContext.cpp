#include "GatewayContext.h"

#include "RequestData.h"

namespace gateway {

LiveSession GatewayContext::RequireLive(std::string_view token) const {
  const auto session = token.empty() ? std::nullopt : sessions.Find(token);
  if (!session || !session->alive) throw RequestError("the token is not live");
  auto application = accounts.ApplicationById(session->applicationId);
  if (!application) throw RequestError("the token's application is gone");
  return {*session, std::move(*application)};
}

SignedInSession GatewayContext::RequireSignedIn(std::string_view token) const {
  LiveSession live = RequireLive(token);
  const auto player = live.session.playerId ? accounts.PlayerById(*live.session.playerId) : std::nullopt;
  if (!player) throw RequestError("no player is signed in with this token");
  return {live.session, std::move(live.application), *player};
}

}  // namespace gateway
