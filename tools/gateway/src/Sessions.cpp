#include "Sessions.h"

#include "Crypto.h"
#include "Database.h"

namespace gateway {

void Sessions::Open(std::string_view token, std::int64_t applicationId, std::int32_t sessionTicket,
                    std::int64_t nowMs) {
  db.Query("INSERT INTO tokens (token_hash, application_id, player_id, session_ticket, alive, created_ms) "
           "VALUES (?, ?, NULL, ?, 1, ?)",
           crypto::Sha256Hex(token), applicationId, sessionTicket, nowMs)
      .Run();
}

std::optional<Session> Sessions::Find(std::string_view token) const {
  Statement row = db.Query("SELECT application_id, player_id, session_ticket, alive FROM tokens WHERE token_hash = ?",
                           crypto::Sha256Hex(token));
  if (!row.Step()) return std::nullopt;
  Session session{.applicationId = row.Int(0),
                  .playerId = std::nullopt,
                  .sessionTicket = static_cast<std::int32_t>(row.Int(2)),
                  .alive = row.Int(3) != 0};
  if (!row.IsNull(1)) session.playerId = row.Int(1);
  return session;
}

void Sessions::SignIn(std::string_view token, std::int64_t playerId) {
  db.Query("UPDATE tokens SET player_id = ? WHERE token_hash = ? AND alive = 1", playerId, crypto::Sha256Hex(token))
      .Run();
}

bool Sessions::Kill(std::string_view token) {
  db.Query("UPDATE tokens SET alive = 0 WHERE token_hash = ? AND alive = 1", crypto::Sha256Hex(token)).Run();
  return db.Changes() > 0;
}

void Sessions::AddSwitchUserToken(std::string_view switchUserToken, std::int64_t applicationId,
                                  std::int64_t playerId, std::int32_t clientKey, std::int64_t nowMs) {
  db.Query("INSERT INTO switch_user_tokens (token_hash, application_id, player_id, client_key, created_ms) "
           "VALUES (?, ?, ?, ?, ?)",
           crypto::Sha256Hex(switchUserToken), applicationId, playerId, clientKey, nowMs)
      .Run();
}

std::optional<std::int64_t> Sessions::SwitchUserTokenPlayer(std::string_view switchUserToken,
                                                            std::int64_t applicationId,
                                                            std::int32_t clientKey) const {
  Statement row = db.Query("SELECT player_id FROM switch_user_tokens "
                           "WHERE token_hash = ? AND application_id = ? AND client_key = ?",
                           crypto::Sha256Hex(switchUserToken), applicationId, clientKey);
  if (!row.Step()) return std::nullopt;
  return row.Int(0);
}

}  // namespace gateway
