#include "Counters.h"

#include "ConnectionPool.h"

namespace gateway {

std::optional<LiveRead<std::int32_t>> Counters::Get(const TokenKey& token, std::string_view key) const {
  const auto db = pool.Borrow();
  Statement row = db->Query(
      ThroughLiveToken("c.count", "LEFT JOIN counters c ON c.application_id = t.application_id AND c.key = ?"), key,
      token.hash, token.oldestMs);
  if (!row.Step()) return std::nullopt;
  return LiveRead<std::int32_t>{SessionFrom(row),
                                row.IsNull(kAfterSession) ? 0 : static_cast<std::int32_t>(row.Int(kAfterSession))};
}

// One statement, so two gateways adding to the same counter at once both count. The connection
// is taken before joining the others, so whoever writes next has one in hand, as a writer waiting
// for the counter's row would.
std::optional<std::int32_t> Counters::Add(std::int64_t applicationId, std::string_view key,
                                          std::int32_t increment) {
  const auto db = pool.Borrow();
  return combiner.Add({applicationId, std::string(key)}, increment, [&](std::int64_t sum) -> std::optional<std::int64_t> {
    Statement row = db->Query("INSERT INTO counters (application_id, key, count) VALUES (?, ?, ?) "
                              "ON CONFLICT (application_id, key) DO UPDATE SET count = counters.count + excluded.count "
                              "WHERE counters.count + excluded.count BETWEEN -2147483648 AND 2147483647 "
                              "RETURNING count",
                              applicationId, key, sum);
    if (!row.Step()) return std::nullopt;
    const std::int64_t count = row.Int(0);
    row.Run();
    return count;
  });
}

}  // namespace gateway
