/*
 * Picks the database from the form of the location, builds a pool whose factory opens connections
 * to it, and creates the tables through one borrowed connection before handing the pool out.
 */
#include "Storage.h"

#include "PostgresDatabase.h"
#include "SqliteCheckpointer.h"
#include "SqliteDatabase.h"

namespace gateway {

bool IsPostgresLocation(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<ConnectionPool> OpenStorage(const StorageSettings& settings) {
  const std::string& location = settings.location;
  int connections = settings.connections;
  if (IsPostgresLocation(location)) {
    auto pool = std::make_unique<ConnectionPool>(
        [location] { return std::make_unique<PostgresDatabase>(location); }, connections);
    pool->Borrow()->CreateSchema();
    return pool;
  }
  // Each connection to ":memory:" would be a database of its own.
  if (location == ":memory:") connections = 1;
  // One mutex for all SQLite connections of this pool and the checkpointer, so their writes queue
  // together.
  auto writer = std::make_shared<std::mutex>();
  auto pool = std::make_unique<ConnectionPool>(
      [location, writer, sync = settings.syncEveryCommit] {
        return std::make_unique<SqliteDatabase>(location, writer, sync);
      },
      connections);
  pool->Borrow()->CreateSchema();
  // Comes after CreateSchema because the checkpointer opens the file without creating it.
  if (location != ":memory:") pool->Keep(std::make_shared<SqliteCheckpointer>(location, writer));
  return pool;
}

}  // namespace gateway
