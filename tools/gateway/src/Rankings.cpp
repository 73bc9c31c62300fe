/*
 * Stores and reads ranks through a connection borrowed for each call. Save leaves one row per
 * player, application and slot, and both Credit's sum and Top's listing read those rows. Top also
 * checks the token in its single query, so it has to tell a dead token from an empty ranking by
 * the rows it gets.
 */
#include "Rankings.h"

#include "ConnectionPool.h"

#include <algorithm>
#include <limits>

namespace gateway {

void Rankings::Save(std::int64_t playerId, std::int64_t applicationId, const RankEntry& entry, std::int64_t nowMs) {
  const auto db = pool.Borrow();
  // An equal score changes nothing, updated_ms included, so repeating a 500 keeps the player's
  // place among ties in Top.
  db->Query("INSERT INTO ranks (player_id, application_id, slot_number, score, time, finished, answer, level, "
            "updated_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (player_id, application_id, slot_number) DO UPDATE SET "
            "score = excluded.score, time = excluded.time, finished = excluded.finished, answer = excluded.answer, "
            "level = excluded.level, updated_ms = excluded.updated_ms WHERE excluded.score > ranks.score",
            playerId, applicationId, entry.slotNumber, entry.score, entry.time, entry.finished, entry.answer,
            entry.level, nowMs)
      .Run();
}

std::int32_t Rankings::Credit(std::int64_t playerId, std::int64_t applicationId) const {
  const auto db = pool.Borrow();
  Statement row = db->Query("SELECT COALESCE(SUM(score), 0) FROM ranks WHERE player_id = ? AND application_id = ?",
                            playerId, applicationId);
  // A SUM without GROUP BY yields one row even when no rank matches; COALESCE makes that 0.
  row.Step();
  using Limits = std::numeric_limits<std::int32_t>;
  // Two slots of 2,000,000,000 sum to 4,000,000,000 and return 2,147,483,647 instead of wrapping.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(row.Int(0), Limits::min(), Limits::max()));
}

std::optional<LiveRead<std::vector<RankRow>>> Rankings::Top(const TokenKey& token, int limit) const {
  const auto db = pool.Borrow();
  // The LEFT JOIN keeps the token's row when nothing is ranked, so no row means a dead token. This
  // needs a limit of at least 1.
  Statement rows = db->Query(ThroughLiveToken("rp.nick, r.slot_number, r.score",
                                              "LEFT JOIN (ranks r JOIN players rp ON rp.id = r.player_id) "
                                              "ON r.application_id = t.application_id",
                                              "ORDER BY r.score DESC, r.updated_ms, r.player_id LIMIT ?"),
                             token.hash, token.oldestMs, limit);
  if (!rows.Step()) return std::nullopt;
  LiveRead<std::vector<RankRow>> read{SessionFrom(rows), {}};
  // A ranking without entries is one row whose rank columns are empty.
  constexpr int kNick = kAfterSession;
  // The first row is already loaded, so the loop steps only after using it.
  for (bool more = !rows.IsNull(kNick); more; more = rows.Step()) {
    read.value.push_back({.position = static_cast<std::int32_t>(read.value.size() + 1),
                          .nick = rows.Text(kNick),
                          .slotNumber = static_cast<std::int32_t>(rows.Int(kNick + 1)),
                          .score = static_cast<std::int32_t>(rows.Int(kNick + 2))});
  }
  return read;
}

}  // namespace gateway
