#pragma once

#include "Sessions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gateway {

class ConnectionPool;

struct RankEntry {
  std::int32_t slotNumber = 0;
  std::int32_t score = 0;
  std::int32_t time = 0;
  bool finished = false;
  std::string answer;
  std::int32_t level = 0;
};

struct RankRow {
  std::int32_t position = 0;
  std::string nick;
  std::int32_t slotNumber = 0;
  std::int32_t score = 0;
};

// Each player keeps their best rank per slot; the credit is the sum of those best scores.
class Rankings {
 public:
  explicit Rankings(ConnectionPool& pool) : pool(pool) {}

  // Keeps the entry when it beats (or first sets) the player's score for its slot.
  void Save(std::int64_t playerId, std::int64_t applicationId, const RankEntry& entry, std::int64_t nowMs);
  // Clamped to the 32-bit range the client reads.
  std::int32_t Credit(std::int64_t playerId, std::int64_t applicationId) const;
  // The ranking of the token's application, best scores first, ties by the earlier save; read with
  // the token's check: nothing when the token is not live.
  std::optional<LiveRead<std::vector<RankRow>>> Top(const TokenKey& token, int limit) const;

 private:
  ConnectionPool& pool;
};

}  // namespace gateway
