#pragma once

#include "Records.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

class ConnectionPool;
class Statement;

// The columns ApplicationFrom reads, of the applications table named "a".
inline constexpr std::string_view kApplicationColumns =
    "a.id, a.uuid, a.name, a.version, a.deployment_type, a.save_state_enabled, a.save_score_enabled, "
    "a.save_state_max_slots, a.urn_service_url, a.app_urn_path";
// How many columns a list of them names.
constexpr int ColumnCount(std::string_view columns) {
  return static_cast<int>(std::count(columns.begin(), columns.end(), ',')) + 1;
}
// The application in a row's kApplicationColumns, which start at column `first`.
Application ApplicationFrom(const Statement& row, int first);

// Applications and players. Players are shared by all applications, as with one account service.
class Accounts {
 public:
  explicit Accounts(ConnectionPool& pool) : pool(pool) {}

  // Adds the application unless its UUID is already known; true when it was added.
  bool AddApplication(const Application& application);
  // Matches the UUID in any letter case, with or without braces.
  std::optional<Application> FindApplication(std::string_view uuid) const;

  // Adds the player unless the nick is taken; true when it was added.
  bool AddPlayer(const Player& player, std::string_view passwordHash);
  std::optional<Player> FindPlayer(std::string_view nick) const;
  std::optional<std::string> PasswordHashOf(std::int64_t playerId) const;

  static std::string NormalizeUuid(std::string_view uuid);

 private:
  template <class Key>
  std::optional<Application> SelectApplication(std::string_view where, const Key& key) const;
  template <class Key>
  std::optional<Player> SelectPlayer(std::string_view where, const Key& key) const;

  ConnectionPool& pool;
};

}  // namespace gateway
