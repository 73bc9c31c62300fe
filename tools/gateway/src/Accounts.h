#pragma once

#include "Records.h"

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

class ConnectionPool;

// Applications and players. Players are shared by all applications, as with one account service.
class Accounts {
 public:
  explicit Accounts(ConnectionPool& pool) : pool(pool) {}

  // Adds the application unless its UUID is already known; true when it was added.
  bool AddApplication(const Application& application);
  // Matches the UUID in any letter case, with or without braces.
  std::optional<Application> FindApplication(std::string_view uuid) const;
  std::optional<Application> ApplicationById(std::int64_t id) const;

  // Adds the player unless the nick is taken; true when it was added.
  bool AddPlayer(const Player& player, std::string_view passwordHash);
  std::optional<Player> FindPlayer(std::string_view nick) const;
  std::optional<Player> PlayerById(std::int64_t id) const;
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
