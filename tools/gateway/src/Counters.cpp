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

std::optional<std::int32_t> Counters::Add(std::int64_t applicationId, std::string_view key,
                                          std::int32_t increment) {
  return Write(applicationId, key, increment, nullptr);
}

std::optional<std::int32_t> Counters::AddThrough(const TokenKey& token, std::int64_t applicationId,
                                                 std::string_view key, std::int32_t increment) {
  return Write(applicationId, key, increment, &token);
}

// One statement, so two gateways adding to the same counter at once both count. The connection
// is taken before joining the others, so whoever writes next has one in hand, as a writer waiting
// for the counter's row would. Tokens to check leave the row's application empty unless all are
// live, which the table refuses.
std::optional<std::int32_t> Counters::Write(std::int64_t applicationId, std::string_view key, std::int32_t increment,
                                            const TokenKey* token) {
  const auto db = pool.Borrow();
  const auto apply = [&](std::int64_t sum, const std::vector<std::string>& tokens) -> std::optional<std::int64_t> {
    std::string application = "?";
    if (!tokens.empty()) {
      application = "(SELECT CAST(? AS BIGINT) WHERE (SELECT count(*) FROM tokens WHERE " + LiveTokenCondition() +
                    " AND token_hash IN (?";
      for (std::size_t i = 1; i < tokens.size(); ++i) application += ", ?";
      application += ")) = ?)";
    }
    Statement row = db->Query("INSERT INTO counters (application_id, key, count) VALUES (" + application +
                              ", ?, ?) ON CONFLICT (application_id, key) DO UPDATE SET count = counters.count + "
                              "excluded.count WHERE counters.count + excluded.count BETWEEN -2147483648 AND 2147483647 "
                              "RETURNING count");
    int index = 0;
    row.Bind(++index, applicationId);
    if (!tokens.empty()) {
      row.Bind(++index, token->oldestMs);
      for (const std::string& hash : tokens) row.Bind(++index, hash);
      row.Bind(++index, static_cast<std::int64_t>(tokens.size()));
    }
    row.Bind(++index, key);
    row.Bind(++index, sum);
    if (!row.Step()) return std::nullopt;
    const std::int64_t count = row.Int(0);
    row.Run();
    return count;
  };
  return combiner.Add({applicationId, std::string(key)}, increment, apply, token ? token->hash : std::string());
}

}  // namespace gateway
