#pragma once

#include "Accounts.h"
#include "Counters.h"
#include "Rankings.h"
#include "Records.h"
#include "SaveSlots.h"
#include "Sessions.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace gateway {

class Database;

// A token that is alive, with the player it signs in (if any) and its application.
struct LiveSession {
  Session session;
  Application application;
};

struct SignedInSession {
  Session session;
  Application application;
  Player player;
};

// Everything the operations share: the stores and the gateway's settings.
struct GatewayContext {
  GatewayContext(Database& db, std::int32_t counterSignatureKey, std::function<std::int64_t()> clock)
      : accounts(db), sessions(db), slots(db), rankings(db), counters(db),
        counterSignatureKey(counterSignatureKey), clock(std::move(clock)) {}

  // Throws RequestError unless the token is alive.
  LiveSession RequireLive(std::string_view token) const;
  // Throws RequestError unless the token is alive and a player signed in with it.
  SignedInSession RequireSignedIn(std::string_view token) const;

  Accounts accounts;
  Sessions sessions;
  SaveSlots slots;
  Rankings rankings;
  Counters counters;
  std::int32_t counterSignatureKey;
  std::function<std::int64_t()> clock;
};

}  // namespace gateway
