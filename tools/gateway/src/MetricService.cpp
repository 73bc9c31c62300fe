/*
 * Answers reads and increments of named counters. A read passes the token along with the key, so
 * one store call yields both the session and the count. An increment first tries the session
 * remembered for the token and, when that gives no answer, looks the token up and starts again.
 * Either way the signature is checked against the session's ticket before the counter is touched.
 */
#include "CounterSignature.h"
#include "GatewayContext.h"
#include "Operation.h"

namespace gateway {

namespace {
using nlohmann::ordered_json;

std::string RequireKey(const RequestData& data) {
  std::string key = data.Text("key");
  if (key.empty()) throw RequestError("the counter key is empty");
  return key;
}

ordered_json GetCounter(GatewayContext& context, const RequestData& data) {
  const TokenKey token = context.Key(data.Text("token"));
  const std::string key = RequireKey(data);
  return {{"status", kStatusOk}, {"key", key}, {"count", context.RequireLive(context.counters.Get(token, key))}};
}

// The signature proves the increment comes from a client holding the token's session ticket.
bool SignatureHolds(const GatewayContext& context, const RequestData& data, std::int32_t sessionTicket,
                    std::int32_t increment) {
  return data.Int("signature") == CounterSignature(sessionTicket, context.counterSignatureKey, increment);
}

ordered_json Incremented(const std::optional<std::int32_t>& count) {
  // No count means the increment would have left the 32-bit range; that is an answer of its own,
  // not an exception.
  if (!count) return {{"status", "ERROR"}, {"code", "out_of_range"}};
  return {{"status", kStatusOk}, {"code", "incremented"}, {"count", *count}};
}

// Through a token this gateway found live before, the token's check goes with the increment's
// write.
std::optional<ordered_json> IncrementedThroughRememberedToken(GatewayContext& context, const RequestData& data,
                                                              const TokenKey& token, const Session& session) {
  const std::string key = RequireKey(data);
  const std::int32_t increment = data.Int("increment");
  // Gives no answer rather than an error, so a refusal comes from the full way, which checks the
  // signature against the session it has just looked up.
  if (!SignatureHolds(context, data, session.sessionTicket, increment)) return std::nullopt;
  return Incremented(context.counters.AddThrough(token, session.applicationId, key, increment));
}

ordered_json IncrementCounter(GatewayContext& context, const RequestData& data) {
  if (auto answer = context.ThroughRememberedToken(data, IncrementedThroughRememberedToken)) return std::move(*answer);
  // The token comes first, so a dead one is reported even when the key or the signature is bad
  // too.
  const LiveSession live = context.RequireLive(data.Text("token"));
  const std::string key = RequireKey(data);
  const std::int32_t increment = data.Int("increment");
  if (!SignatureHolds(context, data, live.session.sessionTicket, increment)) {
    return {{"status", "ERROR"}, {"code", "invalid_signature"}};
  }
  return Incremented(context.counters.Add(live.application.id, key, increment));
}
}  // namespace

// A request that incrementCounter cannot serve, such as one with an empty key, is answered with
// the code "invalid_request"; getCounter uses the plain error status.
Service MetricService(GatewayContext& context) {
  return {
      {"getCounter", MakeOperation(context, GetCounter)},
      {"incrementCounter", MakeOperation(context, IncrementCounter, {{"status", "ERROR"}, {"code", "invalid_request"}})},
  };
}

}  // namespace gateway
