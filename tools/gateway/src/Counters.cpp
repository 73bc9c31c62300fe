#include "Counters.h"

#include "Database.h"

#include <limits>

namespace gateway {

std::int32_t Counters::Get(std::int64_t applicationId, std::string_view key) const {
  Statement row = db.Query("SELECT count FROM counters WHERE application_id = ? AND key = ?", applicationId, key);
  return row.Step() ? static_cast<std::int32_t>(row.Int(0)) : 0;
}

std::optional<std::int32_t> Counters::Add(std::int64_t applicationId, std::string_view key,
                                          std::int32_t increment) {
  Transaction transaction(db);
  const std::int64_t next = std::int64_t{Get(applicationId, key)} + increment;
  using Limits = std::numeric_limits<std::int32_t>;
  if (next < Limits::min() || next > Limits::max()) return std::nullopt;
  db.Query("INSERT INTO counters (application_id, key, count) VALUES (?, ?, ?) "
           "ON CONFLICT (application_id, key) DO UPDATE SET count = excluded.count",
           applicationId, key, next)
      .Run();
  transaction.Commit();
  return static_cast<std::int32_t>(next);
}

}  // namespace gateway
