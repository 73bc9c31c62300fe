#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gateway {

struct Application {
  std::int64_t id = 0;
  std::string uuid;
  std::string name;
  std::string version;
  std::string deploymentType;
  bool saveStateEnabled = false;
  bool saveScoreEnabled = false;
  std::int32_t saveStateMaxSlots = 0;
  std::string urnServiceUrl;
  std::string appUrnPath;
};

struct Player {
  std::int64_t id = 0;
  std::string nick;
  std::string gender;
};

// What a live or dead gateway token stands for.
struct Session {
  std::int64_t applicationId = 0;
  std::optional<std::int64_t> playerId;
  std::int32_t sessionTicket = 0;
  bool alive = false;
};

// A token that is alive, with its application and the player it signs in (if any).
struct LiveSession {
  Session session;
  Application application;
  std::optional<Player> player;
};

struct SignedInSession {
  Session session;
  Application application;
  Player player;
};

}  // namespace gateway
