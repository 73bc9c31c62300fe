#pragma once

#include "Sessions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gateway {

class ConnectionPool;
class Database;

struct SlotInfo {
  std::int32_t slotNumber = 0;
  std::string metadata;
};

struct NamedState {
  std::string name;
  std::string state;
};

// A player's save slots per application: a metadata text and named state texts per slot.
class SaveSlots {
 public:
  explicit SaveSlots(ConnectionPool& pool) : pool(pool) {}

  std::vector<SlotInfo> List(std::int64_t playerId, std::int64_t applicationId) const;
  // The named state of the token's player, read with the token's check: nothing when the token
  // is not live, no state when none is stored (or no player is signed in).
  std::optional<LiveRead<std::optional<std::string>>> Load(const TokenKey& token, std::int32_t slotNumber,
                                                           std::string_view name) const;
  // Replaces the whole slot: its metadata and exactly the given states (a later duplicate name wins).
  void Save(std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber, std::string_view metadata,
            const std::vector<NamedState>& states, std::int64_t nowMs);
  // Save's, while the token is live and signs in this player of this application; otherwise it
  // throws DatabaseError and writes nothing. The token's check goes to the store with the save.
  void SaveThrough(const TokenKey& token, std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber,
                   std::string_view metadata, const std::vector<NamedState>& states, std::int64_t nowMs);
  // True when the slot existed.
  bool Remove(std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber);

 private:
  // After the slot's row: the states of other names go, the given ones are written.
  static void SendStates(Database& db, std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber,
                         const std::vector<NamedState>& states);

  ConnectionPool& pool;
};

}  // namespace gateway
