#pragma once

#include "Database.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace gateway {

// A connection to a PostgreSQL database, which several gateways may share. Statements are
// prepared once per connection; every value goes as a parameter. A transaction's BEGIN and the
// statements it only sends wait and go with the next one that needs an answer, or with the
// COMMIT, in one round trip; a transaction that only sends goes as one pipeline, which the server
// commits as a whole.
class PostgresDatabase final : public Database {
 public:
  // `uri`: "postgresql://user@host:port/database" (libpq's connection URI).
  explicit PostgresDatabase(const std::string& uri);
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;
  ~PostgresDatabase() override;

  void Execute(std::string_view sql) override;
  std::unique_ptr<Cursor> Prepare(std::string_view sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  void CreateSchema() override;

 private:
  friend class PostgresCursor;
  using Values = std::vector<std::optional<std::string>>;
  // A statement to send: a prepared one by name, or plain SQL without parameters.
  struct Outgoing {
    std::string name;
    std::string sql;
    Values values;
  };

  // Sends what waits and `last` in one pipeline; `last`'s result, or throws when any failed.
  pg_result* Exchange(const Outgoing& last);
  // The name `sql` is prepared under on this connection, preparing it first if needed.
  const std::string& PreparedName(std::string_view sql, int& parameters);
  void ResetIfBroken();
  // Sends what waits on its own.
  void SendWaiting();
  // After a lost connection: connects again; the prepared statements went with the old one.
  // `reason` defaults to the connection's last error.
  [[noreturn]] void Fail(const std::string& what, std::string reason = {});

  pg_conn* connection = nullptr;
  std::unordered_map<std::string, std::string> prepared;  // SQL → statement name
  bool inTransaction = false;
  std::vector<Outgoing> waiting;
};

}  // namespace gateway
