/*
 * Answers the sign-in and token operations by name. Each handler reads its fields from the
 * request, works on the context's accounts, sessions and throttle, and returns JSON with a status.
 * A token starts as a session opened for an application without a player; `login` or
 * `applySwitchUserToken` then signs a player into it, and a switch-user token can be made only
 * from a signed-in one. A request that cannot be carried out throws RequestError, while an
 * expected negative outcome, such as a wrong password or a dead token, is an ordinary answer.
 */
#include "Crypto.h"
#include "GatewayContext.h"
#include "Operation.h"
#include "PasswordHash.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

constexpr std::size_t kTokenBytes = 32;

// The hash is checked while no connection is held, and a nick nobody has is checked against a
// stand-in hash, so its answer takes as long as a wrong password's.
ordered_json Login(GatewayContext& context, const RequestData& data) {
  const std::string token = data.Text("token");
  context.RequireLive(token);
  const std::string nick = data.Text("login");
  const std::string password = data.Text("password");
  // Asked before the account lookup and the hash check, so a throttled attempt costs neither.
  if (context.throttle.Admit(nick, data.Peer(), context.clock()) > 0) {
    throw RequestError("too many failed sign-ins; wait a while and try again");
  }
  const auto player = context.accounts.FindPlayer(nick);
  const auto hash = player ? context.accounts.PasswordHashOf(player->id) : std::nullopt;
  const bool matches = PasswordHash::Verify(password, hash ? *hash : context.unknownNickHash);
  if (!hash || !matches) {
    context.throttle.Failed(data.Peer(), context.clock());
    return {{"status", "fail"}};
  }
  context.throttle.Succeeded(nick);
  context.sessions.SignIn(token, player->id);
  return {{"status", kStatusOk}};
}

ordered_json CreateToken(GatewayContext& context, const RequestData& data) {
  const auto application = context.accounts.FindApplication(data.Text("appUuid"));
  if (!application) throw RequestError("no application has this UUID");
  const std::string token = crypto::RandomHex(kTokenBytes);
  const std::int32_t ticket = crypto::RandomNonZeroInt32();
  context.sessions.Open(token, application->id, ticket, context.clock());
  return {{"status", kStatusOk}, {"flashvars", {{"token", token}, {"sessionTicket", ticket}}}};
}

ordered_json GetStatus(GatewayContext& context, const RequestData& data) {
  const std::string token = data.Text("token");
  // An empty token is not looked up. An unknown session and one that is no longer alive both read
  // "dead", so the caller cannot tell them apart.
  const auto session = token.empty() ? std::nullopt : context.sessions.Find(token, context.clock());
  return {{"status", kStatusOk}, {"tokenStatus", session && session->alive ? "live" : "dead"}};
}

ordered_json KillToken(GatewayContext& context, const RequestData& data) {
  const std::string token = data.Text("token");
  const bool killed = !token.empty() && context.sessions.Kill(token, context.clock());
  return {{"status", kStatusOk}, {"tokenStatus", killed ? "killed" : "noaction"}};
}

ordered_json CreateSwitchUserToken(GatewayContext& context, const RequestData& data) {
  const SignedInSession signedIn = context.RequireSignedIn(data.Text("token"));
  const std::string switchUserToken = crypto::RandomHex(kTokenBytes);
  // The new token is tied to the application and player of the caller's session, not to anything
  // the request claims about them.
  context.sessions.AddSwitchUserToken(switchUserToken, signedIn.application.id, signedIn.player.id,
                                      data.Int("secret"), context.clock());
  return {{"status", kStatusOk},
          {"switchUserToken",
           {{"login", signedIn.player.nick}, {"userId", signedIn.player.id}, {"token", switchUserToken}}}};
}

ordered_json ApplySwitchUserToken(GatewayContext& context, const RequestData& data) {
  const std::string token = data.Text("token");
  const LiveSession live = context.RequireLive(token);
  // The application comes from the caller's live session, so the lookup is made for that
  // application whatever the request says.
  const auto playerId = context.sessions.SwitchUserTokenPlayer(data.Text("switchUserToken"), live.application.id,
                                                               data.Int("clientIdHash"), context.clock());
  if (!playerId) throw RequestError("the switch-user token is not valid");
  context.sessions.SignIn(token, *playerId);
  return {{"status", kStatusOk}};
}

ordered_json UpdateSwitchUserTokens(GatewayContext& context, const RequestData& data) {
  const LiveSession live = context.RequireLive(data.Text("token"));
  const std::int32_t clientKey = data.Int("clientIdHash");
  ordered_json validity = ordered_json::array();
  for (const std::string& candidate : data.TextList("switchUserTokens")) {
    // An invalid candidate is reported, not thrown as in ApplySwitchUserToken, so the answer keeps
    // one entry per candidate in request order: good, unknown, good gives ok, invalid, ok. An
    // empty list gives an empty array.
    const bool valid =
        context.sessions.SwitchUserTokenPlayer(candidate, live.application.id, clientKey, context.clock()).has_value();
    validity.push_back(valid ? "ok" : "invalid");
  }
  return {{"status", kStatusOk}, {"switchUserTokens", validity}};
}
}  // namespace

Service TokenService(GatewayContext& context) {
  return {
      {"login", MakeOperation(context, Login)},
      {"createToken", MakeOperation(context, CreateToken)},
      {"getStatus", MakeOperation(context, GetStatus, {{"status", "ERROR"}, {"tokenStatus", "dead"}})},
      {"killToken", MakeOperation(context, KillToken, {{"status", "ERROR"}, {"tokenStatus", "noaction"}})},
      {"createSwitchUserToken", MakeOperation(context, CreateSwitchUserToken)},
      {"applySwitchUserToken", MakeOperation(context, ApplySwitchUserToken)},
      {"updateSwitchUserTokens", MakeOperation(context, UpdateSwitchUserTokens)},
  };
}

}  // namespace gateway
