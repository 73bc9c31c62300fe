#pragma once

#include "Database.h"

#include <string>
#include <unordered_map>

struct pg_conn;

namespace gateway {

// A connection to a PostgreSQL database, which several gateways may share. Statements are
// prepared once per connection; every value goes as a parameter.
class PostgresDatabase final : public Database {
 public:
  // `uri`: "postgresql://user@host:port/database" (libpq's connection URI).
  explicit PostgresDatabase(const std::string& uri);
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;
  ~PostgresDatabase() override;

  void Execute(std::string_view sql) override;
  std::unique_ptr<Cursor> Prepare(std::string_view sql) override;
  void Begin() override { Execute("BEGIN"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override { Execute("ROLLBACK"); }
  void CreateSchema() override;

 private:
  friend class PostgresCursor;
  // After a lost connection: connects again; the prepared statements went with the old one.
  [[noreturn]] void Fail(const std::string& what);

  pg_conn* connection = nullptr;
  std::unordered_map<std::string, std::string> prepared;  // SQL → statement name
};

}  // namespace gateway
