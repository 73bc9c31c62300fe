/*
 * Turns a request's token into a session, application and player for the operations, and refuses
 * the request when one is missing. The full way asks the store on each call; the remembered way
 * starts from a session found earlier and yields nothing on refusal or store failure, so that its
 * caller can take the full way. Periodic clean-up shares the same clock.
 */
#include "GatewayContext.h"

#include "Crypto.h"
#include "Database.h"
#include "PasswordHash.h"
#include "RequestData.h"

namespace gateway {

namespace {
constexpr std::int64_t kCleanUpPeriodMs = 10LL * 60 * 1000;
}

// The unknown-nick hash is of a random secret kept nowhere, made with the configured iterations so
// that checking it takes the work of a hash made with them.
GatewayContext::GatewayContext(ConnectionPool& pool, ContextSettings settings)
    : accounts(pool), sessions(pool, settings.lifetimes), slots(pool), rankings(pool), counters(pool),
      throttle(settings.throttle), counterSignatureKey(settings.counterSignatureKey), clock(std::move(settings.clock)),
      unknownNickHash(PasswordHash::Create(crypto::RandomHex(16), settings.passwordIterations)) {}

void GatewayContext::Check(const Session* live, bool signedIn) {
  if (live == nullptr) throw RequestError("the token is not live");
  if (signedIn && !live->playerId) throw RequestError("no player is signed in with this token");
}

LiveSession GatewayContext::RequireLive(std::string_view token) const {
  auto live = token.empty() ? std::nullopt : sessions.FindLive(token, clock());
  // Throws on null, so live can be dereferenced below. An empty token ends here too, without a
  // store lookup.
  Check(live ? &live->session : nullptr, false);
  auto application = accounts.ApplicationById(live->session.applicationId);
  // Applications are never removed, so a token's application is always there.
  if (!application) throw std::runtime_error("a token names an application the store does not have");
  return {live->session, std::move(*application), std::move(live->player)};
}

SignedInSession GatewayContext::RequireSignedIn(std::string_view token) const {
  LiveSession live = RequireLive(token);
  Check(&live.session, true);
  // Check tested only playerId, so this dereference relies on FindLive filling in the player
  // whenever the session has one.
  return {live.session, std::move(live.application), std::move(*live.player)};
}

std::optional<nlohmann::ordered_json> GatewayContext::ThroughRememberedToken(const RequestData& data,
                                                                           RememberedAttempt attempt) {
  try {
    const TokenKey token = Key(data.Text("token"));
    const auto session = sessions.Remembered(token);
    if (!session) return std::nullopt;
    // The caller repeats the work in full after an empty result, so an attempt must not throw or
    // answer nothing once it has changed the store.
    return attempt(*this, data, token, *session);
  } catch (const RequestError&) {
    return std::nullopt;
  } catch (const DatabaseError&) {
    return std::nullopt;
  }
}

std::int32_t RequireSlot(const Application& application, const RequestData& data) {
  const std::int32_t slotNumber = data.Int("slotNumber");
  // Slots count from 0: with a maximum of 3, numbers 0 to 2 pass, and with 0 none does.
  if (slotNumber < 0 || slotNumber >= application.saveStateMaxSlots) {
    throw RequestError("the slot number is out of range");
  }
  return slotNumber;
}

void GatewayContext::CleanUpWhenDue() {
  const std::int64_t now = clock();
  std::int64_t due = nextCleanUpMs.load();
  // Of several threads that find the clean-up due, only the one whose exchange succeeds goes on.
  // With now at 1,000,000 the next one is due at 1,600,000.
  if (now < due || !nextCleanUpMs.compare_exchange_strong(due, now + kCleanUpPeriodMs)) return;
  sessions.RemoveExpired(now);
  throttle.ForgetQuiet(now);
}

}  // namespace gateway
