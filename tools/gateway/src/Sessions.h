#pragma once

#include "Records.h"

#include <optional>
#include <string_view>

namespace gateway {

class Database;

// Gateway tokens and switch-user tokens. Both are bearer secrets, so only their SHA-256 digests
// are stored: a copy of the database signs nobody in.
class Sessions {
 public:
  explicit Sessions(Database& db) : db(db) {}

  void Open(std::string_view token, std::int64_t applicationId, std::int32_t sessionTicket, std::int64_t nowMs);
  std::optional<Session> Find(std::string_view token) const;
  void SignIn(std::string_view token, std::int64_t playerId);
  // True when the token was alive and is now dead.
  bool Kill(std::string_view token);

  void AddSwitchUserToken(std::string_view switchUserToken, std::int64_t applicationId, std::int64_t playerId,
                          std::int32_t clientKey, std::int64_t nowMs);
  // The player a switch-user token signs in, when it was made for this application and client key.
  std::optional<std::int64_t> SwitchUserTokenPlayer(std::string_view switchUserToken, std::int64_t applicationId,
                                                    std::int32_t clientKey) const;

 private:
  Database& db;
};

}  // namespace gateway
