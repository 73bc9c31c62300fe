#pragma once

#include "Records.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gateway {

class ConnectionPool;

// How many columns a list of them names.
constexpr int ColumnCount(std::string_view columns) {
  return static_cast<int>(std::count(columns.begin(), columns.end(), ',')) + 1;
}

// Applications and players. Players are shared by all applications, as with one account service.
// Applications are only ever added, never changed, so each gateway keeps those it has read and
// asks the store only for one it has not seen (another gateway may have added it).
class Accounts {
 public:
  explicit Accounts(ConnectionPool& pool) : pool(pool) {}

  // Adds the application unless its UUID is already known; true when it was added.
  bool AddApplication(const Application& application);
  // Matches the UUID in any letter case, with or without braces.
  std::optional<Application> FindApplication(std::string_view uuid) const;
  // The application a token names.
  std::optional<Application> ApplicationById(std::int64_t id) const;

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
  mutable std::shared_mutex knownMutex;
  mutable std::unordered_map<std::int64_t, Application> knownById;
  mutable std::unordered_map<std::string, std::int64_t> knownIdByUuid;
};

}  // namespace gateway
