/*
 * Keeps gateway tokens and switch-user tokens in the database, looked up by the digest of the
 * secret. A gateway token is opened without a player, gets one at sign-in, and is live while its
 * flag is set and its age is below the lifetime. FindLive also notes what it found in the
 * in-memory guesses, and SignIn and Kill drop that note before they touch the row. The current
 * time is always passed in by the caller.
 */
#include "Sessions.h"

#include "ConnectionPool.h"
#include "Crypto.h"

namespace gateway {

void Sessions::Open(std::string_view token, std::int64_t applicationId, std::int32_t sessionTicket,
                    std::int64_t nowMs) {
  const auto db = pool.Borrow();
  db->Query("INSERT INTO tokens (token_hash, application_id, player_id, session_ticket, alive, created_ms) "
            "VALUES (?, ?, NULL, ?, 1, ?)",
            crypto::Sha256Hex(token), applicationId, sessionTicket, nowMs)
      .Run();
}

std::optional<Session> Sessions::Find(std::string_view token, std::int64_t nowMs) const {
  const auto db = pool.Borrow();
  Statement row = db->Query("SELECT application_id, player_id, session_ticket, alive, created_ms FROM tokens "
                            "WHERE token_hash = ?",
                            crypto::Sha256Hex(token));
  if (!row.Step()) return std::nullopt;
  // An expired or killed token whose row still exists is returned with alive false; only an
  // unknown token gives nothing. Killed by flag or by age makes no difference to the caller.
  Session session{.applicationId = row.Int(0),
                  .playerId = std::nullopt,
                  .sessionTicket = static_cast<std::int32_t>(row.Int(2)),
                  .alive = row.Int(3) != 0 && row.Int(4) > nowMs - lifetimes.tokenMs};
  if (!row.IsNull(1)) session.playerId = row.Int(1);
  return session;
}

// The name is pasted into the SQL as it stands, so pass a fixed table name or alias, never request
// data.
std::string LiveTokenCondition(std::string_view table) {
  const std::string name(table);
  return name + ".alive = 1 AND " + name + ".created_ms > ?";
}

std::string ThroughLiveToken(std::string_view columns, std::string_view joins, std::string_view tail) {
  // The session's columns come first, so SessionFrom finds them at 0 to 2 whatever the caller
  // adds. With no extra columns the comma is left out too.
  std::string sql = "SELECT " + std::string(kSessionColumns);
  if (!columns.empty()) sql += ", " + std::string(columns);
  sql += " FROM tokens t ";
  sql += joins;
  sql += " WHERE t.token_hash = ? AND " + LiveTokenCondition("t") + " ";
  sql += tail;
  return sql;
}

// Use only on rows of a ThroughLiveToken query: alive is set without being read, because that
// query's WHERE lets no other token through.
Session SessionFrom(const Statement& row) {
  Session session{.applicationId = row.Int(0),
                  .playerId = std::nullopt,
                  .sessionTicket = static_cast<std::int32_t>(row.Int(2)),
                  .alive = true};
  if (!row.IsNull(1)) session.playerId = row.Int(1);
  return session;
}

// With the default lifetime of 43200000 ms and nowMs at 50000000, the oldest time is 6800000. The
// comparison is strict, so a token made at exactly 6800000 is dead and one made at 6800001 is
// live.
TokenKey Sessions::Key(std::string_view token, std::int64_t nowMs) const {
  return {crypto::Sha256Hex(token), nowMs - lifetimes.tokenMs};
}

std::optional<LiveToken> Sessions::FindLive(std::string_view token, std::int64_t nowMs) const {
  const auto db = pool.Borrow();
  const TokenKey key = Key(token, nowMs);
  Statement row =
      db->Query(ThroughLiveToken("p.nick, p.gender", "LEFT JOIN players p ON p.id = t.player_id"), key.hash, key.oldestMs);
  if (!row.Step()) return std::nullopt;
  LiveToken live{SessionFrom(row), std::nullopt};
  // A player removed since the sign-in signs nobody in.
  if (row.IsNull(kAfterSession)) {
    // The join leaves the nick null both when nobody signed in and when the player's row is gone;
    // the reset changes something only in the second case.
    live.session.playerId.reset();
  } else if (live.session.playerId) {
    live.player =
        Player{.id = *live.session.playerId, .nick = row.Text(kAfterSession), .gender = row.Text(kAfterSession + 1)};
  }
  // Remembered after the player was settled, so the guess does not name a player found to be
  // removed.
  remembered.Remember(key.hash, live.session);
  return live;
}

void Sessions::SignIn(std::string_view token, std::int64_t playerId) {
  const std::string hash = crypto::Sha256Hex(token);
  // Any remembered session predates this sign-in and would name the earlier player or none. If the
  // update then fails, only a guess is lost.
  remembered.Forget(hash);
  const auto db = pool.Borrow();
  db->Query("UPDATE tokens SET player_id = ? WHERE token_hash = ? AND alive = 1", playerId, hash).Run();
}

bool Sessions::Kill(std::string_view token, std::int64_t nowMs) {
  const std::string hash = crypto::Sha256Hex(token);
  remembered.Forget(hash);
  const auto db = pool.Borrow();
  // The row is deleted, not flagged. An expired token does not match, so it gives false and its
  // row stays until RemoveExpired.
  return db->Query("DELETE FROM tokens WHERE token_hash = ? AND " + LiveTokenCondition(), hash,
                   nowMs - lifetimes.tokenMs)
             .Run() > 0;
}

void Sessions::AddSwitchUserToken(std::string_view switchUserToken, std::int64_t applicationId,
                                  std::int64_t playerId, std::int32_t clientKey, std::int64_t nowMs) {
  const auto db = pool.Borrow();
  db->Query("INSERT INTO switch_user_tokens (token_hash, application_id, player_id, client_key, created_ms) "
            "VALUES (?, ?, ?, ?, ?)",
            crypto::Sha256Hex(switchUserToken), applicationId, playerId, clientKey, nowMs)
      .Run();
}

std::optional<std::int64_t> Sessions::SwitchUserTokenPlayer(std::string_view switchUserToken,
                                                            std::int64_t applicationId, std::int32_t clientKey,
                                                            std::int64_t nowMs) const {
  const auto db = pool.Borrow();
  // Application, client key and age are part of the lookup, so a mismatch in one of them looks the
  // same as an unknown token. The row is left in place, so the token can be used again until it
  // expires.
  Statement row = db->Query("SELECT player_id FROM switch_user_tokens "
                            "WHERE token_hash = ? AND application_id = ? AND client_key = ? AND created_ms > ?",
                            crypto::Sha256Hex(switchUserToken), applicationId, clientKey,
                            nowMs - lifetimes.switchUserTokenMs);
  if (!row.Step()) return std::nullopt;
  return row.Int(0);
}

int Sessions::RemoveExpired(std::int64_t nowMs) {
  const auto db = pool.Borrow();
  // The exact opposite of the live condition: dead by flag, or created at or before the oldest
  // time. A token is thus either live or removable.
  const int tokens =
      db->Query("DELETE FROM tokens WHERE alive = 0 OR created_ms <= ?", nowMs - lifetimes.tokenMs).Run();
  return tokens + db->Query("DELETE FROM switch_user_tokens WHERE created_ms <= ?", nowMs - lifetimes.switchUserTokenMs)
                      .Run();
}

}  // namespace gateway
