#pragma once

#include "Accounts.h"
#include "Records.h"
#include "RememberedSessions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

class ConnectionPool;
class Statement;

// A token as a query's parameters: its digest and the oldest creation time that is still alive.
struct TokenKey {
  std::string hash;
  std::int64_t oldestMs = 0;
};

// What a read through a token found: the token's live session and the read's own value.
template <class T>
struct LiveRead {
  Session session;
  T value;
};

// A live token's session and the player it signs in, if any (then the session names it too).
struct LiveToken {
  Session session;
  std::optional<Player> player;
};

// A token still live, as a condition on the tokens table (or its alias `table`) in a query: one
// parameter, the TokenKey's oldest time.
std::string LiveTokenCondition(std::string_view table = "tokens");

// A query that reads through a live token, so the token is checked in the same round trip: each row
// holds the token's session (SessionFrom reads it) and then `columns`, taken from what `joins` adds
// to tokens t. Parameters in order: those of `joins`, the TokenKey's hash and oldest time, those of
// `tail` (an ORDER BY, a LIMIT).
std::string ThroughLiveToken(std::string_view columns, std::string_view joins = {}, std::string_view tail = {});
inline constexpr std::string_view kSessionColumns = "t.application_id, t.player_id, t.session_ticket";
// The first column after the session's.
inline constexpr int kAfterSession = ColumnCount(kSessionColumns);
Session SessionFrom(const Statement& row);

// How long the bearer secrets stay good, counted from when they were made.
struct SessionLifetimes {
  std::int64_t tokenMs = 12LL * 60 * 60 * 1000;
  std::int64_t switchUserTokenMs = 30LL * 24 * 60 * 60 * 1000;
};

// Gateway tokens and switch-user tokens. Both are bearer secrets, so only their SHA-256 digests
// are stored: a copy of the database signs nobody in.
class Sessions {
 public:
  Sessions(ConnectionPool& pool, SessionLifetimes lifetimes) : pool(pool), lifetimes(lifetimes) {}

  void Open(std::string_view token, std::int64_t applicationId, std::int32_t sessionTicket, std::int64_t nowMs);
  // The token's session; an expired one reads as dead.
  std::optional<Session> Find(std::string_view token, std::int64_t nowMs) const;
  // The token's session with its player, in one query; nothing unless alive.
  std::optional<LiveToken> FindLive(std::string_view token, std::int64_t nowMs) const;
  // The session this gateway last found live through the token, if it did: a guess, see
  // RememberedSessions.
  std::optional<Session> Remembered(const TokenKey& token) const { return remembered.Find(token.hash); }
  TokenKey Key(std::string_view token, std::int64_t nowMs) const;
  void SignIn(std::string_view token, std::int64_t playerId);
  // True when the token was alive and is now gone.
  bool Kill(std::string_view token, std::int64_t nowMs);

  void AddSwitchUserToken(std::string_view switchUserToken, std::int64_t applicationId, std::int64_t playerId,
                          std::int32_t clientKey, std::int64_t nowMs);
  // The player a switch-user token signs in, when it was made for this application and client key
  // and has not expired.
  std::optional<std::int64_t> SwitchUserTokenPlayer(std::string_view switchUserToken, std::int64_t applicationId,
                                                    std::int32_t clientKey, std::int64_t nowMs) const;

  // Deletes expired and killed tokens; the number of rows removed.
  int RemoveExpired(std::int64_t nowMs);

 private:
  ConnectionPool& pool;
  SessionLifetimes lifetimes;
  mutable RememberedSessions remembered;
};

}  // namespace gateway
