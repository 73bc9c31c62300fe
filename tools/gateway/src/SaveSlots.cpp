/*
 * Stores and reads save slots, with the slot's metadata in one table and its named states in
 * another. Both ways of saving write the slot's row and then its states in one transaction, and
 * differ only in where the player id of the slot's row comes from. Loading goes through the token,
 * so the session and the state come back in one row.
 */
#include "SaveSlots.h"

#include "ConnectionPool.h"

namespace gateway {

std::vector<SlotInfo> SaveSlots::List(std::int64_t playerId, std::int64_t applicationId) const {
  const auto db = pool.Borrow();
  Statement rows = db->Query("SELECT slot_number, metadata FROM slots WHERE player_id = ? AND application_id = ? "
                             "ORDER BY slot_number",
                             playerId, applicationId);
  std::vector<SlotInfo> slots;
  while (rows.Step()) slots.push_back({static_cast<std::int32_t>(rows.Int(0)), rows.Text(1)});
  return slots;
}

std::optional<LiveRead<std::optional<std::string>>> SaveSlots::Load(const TokenKey& token, std::int32_t slotNumber,
                                                                    std::string_view name) const {
  const auto db = pool.Borrow();
  // The left join keeps the token's row when no state matches, which tells a dead token (no row)
  // from a missing state (a row with a null). The join stands before the WHERE in the SQL, so slot
  // number and name are bound before the token's hash and time.
  Statement row = db->Query(ThroughLiveToken("s.state",
                                             "LEFT JOIN states s ON s.player_id = t.player_id AND "
                                             "s.application_id = t.application_id AND s.slot_number = ? AND s.name = ?"),
                            slotNumber, name, token.hash, token.oldestMs);
  if (!row.Step()) return std::nullopt;
  LiveRead<std::optional<std::string>> read{SessionFrom(row), std::nullopt};
  // Null stays an empty optional, while a stored empty text comes back as a text of length zero.
  if (!row.IsNull(kAfterSession)) read.value = row.Text(kAfterSession);
  return read;
}

namespace {
// Shared by both ways of saving. An existing slot keeps its row and only takes the new metadata
// and time.
constexpr std::string_view kSlotWrite =
    " ON CONFLICT (player_id, application_id, slot_number) DO UPDATE SET "
    "metadata = excluded.metadata, updated_ms = excluded.updated_ms";
}

// The slot's row is written first: it locks the slot, so two saves of one slot take turns. The
// states of other names go, the given ones are written over in place (a state's row is updated, not
// deleted and made anew). The statements go to the store together with the commit.
void SaveSlots::Save(std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber,
                     std::string_view metadata, const std::vector<NamedState>& states, std::int64_t nowMs) {
  const auto db = pool.Borrow();
  // Declared after the connection, so it is destroyed before the connection is, also when a
  // statement throws.
  Transaction transaction(*db);
  db->Query("INSERT INTO slots (player_id, application_id, slot_number, metadata, updated_ms) VALUES (?, ?, ?, ?, ?)" +
                std::string(kSlotWrite),
            playerId, applicationId, slotNumber, metadata, nowMs)
      .Send();
  SendStates(*db, playerId, applicationId, slotNumber, states);
  transaction.Commit();
}

// The slot's player is read from the token: a token that is no longer so leaves it empty, which the
// table refuses, and the transaction fails as a whole.
void SaveSlots::SaveThrough(const TokenKey& token, std::int64_t playerId, std::int64_t applicationId,
                            std::int32_t slotNumber, std::string_view metadata, const std::vector<NamedState>& states,
                            std::int64_t nowMs) {
  const auto db = pool.Borrow();
  Transaction transaction(*db);
  // The application id is bound twice: first as a condition on the token, then as the slot's own
  // column. The inner SELECT yields the player id only if hash, age, player and application all
  // match; otherwise it yields NULL.
  db->Query("INSERT INTO slots (player_id, application_id, slot_number, metadata, updated_ms) VALUES ("
            "(SELECT player_id FROM tokens WHERE token_hash = ? AND " +
                LiveTokenCondition() + " AND player_id = ? AND application_id = ?), ?, ?, ?, ?)" +
                std::string(kSlotWrite),
            token.hash, token.oldestMs, playerId, applicationId, applicationId, slotNumber, metadata, nowMs)
      .Send();
  // These statements use the player id passed in, not the token's. They rely on the slot's insert
  // above to fail the transaction when the two disagree.
  SendStates(*db, playerId, applicationId, slotNumber, states);
  transaction.Commit();
}

void SaveSlots::SendStates(Database& db, std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber,
                           const std::vector<NamedState>& states) {
  // Without states the name filter is left out and every state of the slot is deleted. With two
  // states the filter becomes "AND name NOT IN (?, ?)".
  std::string others = "DELETE FROM states WHERE player_id = ? AND application_id = ? AND slot_number = ?";
  if (!states.empty()) {
    others += " AND name NOT IN (?";
    for (std::size_t i = 1; i < states.size(); ++i) others += ", ?";
    others += ")";
  }
  Statement remove = db.Query(others, playerId, applicationId, slotNumber);
  // Parameters count from 1 and the query has already bound three, so states[0] goes to parameter
  // 4 and states[1] to 5.
  for (std::size_t i = 0; i < states.size(); ++i) remove.Bind(static_cast<int>(4 + i), states[i].name);
  remove.Send();
  // Written in list order, so of two states with the same name the second overwrites the first.
  for (const NamedState& state : states) {
    db.Query("INSERT INTO states (player_id, application_id, slot_number, name, state) VALUES (?, ?, ?, ?, ?) "
             "ON CONFLICT (player_id, application_id, slot_number, name) DO UPDATE SET state = excluded.state",
             playerId, applicationId, slotNumber, state.name, state.state)
        .Send();
  }
}

bool SaveSlots::Remove(std::int64_t playerId, std::int64_t applicationId, std::int32_t slotNumber) {
  const auto db = pool.Borrow();
  // The count of deleted rows is the answer, so removing the same slot twice gives true, then
  // false.
  return db->Query("DELETE FROM slots WHERE player_id = ? AND application_id = ? AND slot_number = ?", playerId,
                   applicationId, slotNumber)
             .Run() > 0;
}

}  // namespace gateway
