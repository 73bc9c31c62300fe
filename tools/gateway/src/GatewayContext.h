#pragma once

#include "Accounts.h"
#include "Counters.h"
#include "LoginThrottle.h"
#include "Rankings.h"
#include "Records.h"
#include "SaveSlots.h"
#include "Sessions.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

class ConnectionPool;

class RequestData;

// The request's "slotNumber", which must be one of the application's slots.
std::int32_t RequireSlot(const Application& application, const RequestData& data);

struct ContextSettings {
  std::int32_t counterSignatureKey = 0;
  SessionLifetimes lifetimes;
  ThrottleSettings throttle;
  int passwordIterations = 1;
  std::function<std::int64_t()> clock;
};

// Everything the operations share: the stores and the gateway's settings.
struct GatewayContext {
  GatewayContext(ConnectionPool& pool, ContextSettings settings);

  // Throws RequestError unless the token is alive.
  LiveSession RequireLive(std::string_view token) const;
  // Throws RequestError unless the token is alive and a player signed in with it.
  SignedInSession RequireSignedIn(std::string_view token) const;
  // The value of a read through a token (see ThroughLiveToken), with the same checks.
  template <class T>
  static T RequireLive(std::optional<LiveRead<T>> read) {
    Check(read ? &read->session : nullptr, false);
    return std::move(read->value);
  }
  template <class T>
  static T RequireSignedIn(std::optional<LiveRead<T>> read) {
    Check(read ? &read->session : nullptr, true);
    return std::move(read->value);
  }
  TokenKey Key(std::string_view token) const { return sessions.Key(token, clock()); }
  // An operation's short way through the request's token when this gateway found it live before:
  // `attempt` gets the token and the session remembered for it and answers, or answers nothing. It
  // answers nothing as well when there is no such session, or the attempt is refused or the store
  // fails: the full way then runs and answers in its own order, as it always did.
  using RememberedAttempt = std::optional<nlohmann::ordered_json> (*)(GatewayContext&, const RequestData&,
                                                                      const TokenKey&, const Session&);
  std::optional<nlohmann::ordered_json> ThroughRememberedToken(const RequestData& data, RememberedAttempt attempt);
  // Removes expired tokens and quiet throttle entries once per clean-up period of the clock.
  void CleanUpWhenDue();

  Accounts accounts;
  Sessions sessions;
  SaveSlots slots;
  Rankings rankings;
  Counters counters;
  LoginThrottle throttle;
  std::int32_t counterSignatureKey;
  std::function<std::int64_t()> clock;
  // Checked for a nick nobody has, so an unknown nick costs as long as a wrong password.
  const std::string unknownNickHash;

 private:
  // Throws RequestError unless there is a live session (with a player, when asked).
  static void Check(const Session* live, bool signedIn);

  std::atomic<std::int64_t> nextCleanUpMs{0};
};

}  // namespace gateway
