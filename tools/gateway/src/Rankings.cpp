#include "Rankings.h"

#include "ConnectionPool.h"

#include <algorithm>
#include <limits>

namespace gateway {

void Rankings::Save(std::int64_t playerId, std::int64_t applicationId, const RankEntry& entry, std::int64_t nowMs) {
  const auto db = pool.Borrow();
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
  row.Step();
  using Limits = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(row.Int(0), Limits::min(), Limits::max()));
}

std::vector<RankRow> Rankings::Top(std::int64_t applicationId, int limit) const {
  const auto db = pool.Borrow();
  Statement rows = db->Query("SELECT players.nick, ranks.slot_number, ranks.score FROM ranks "
                             "JOIN players ON players.id = ranks.player_id WHERE ranks.application_id = ? "
                             "ORDER BY ranks.score DESC, ranks.updated_ms, ranks.player_id LIMIT ?",
                             applicationId, limit);
  std::vector<RankRow> top;
  while (rows.Step()) {
    top.push_back({.position = static_cast<std::int32_t>(top.size() + 1),
                   .nick = rows.Text(0),
                   .slotNumber = static_cast<std::int32_t>(rows.Int(1)),
                   .score = static_cast<std::int32_t>(rows.Int(2))});
  }
  return top;
}

}  // namespace gateway
