#pragma once

#include "Database.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace gateway {

// A connection to an SQLite file in WAL mode: readers run side by side, writers take turns.
class SqliteDatabase final : public Database {
 public:
  // `path` may be ":memory:". A new file is created readable by its owner only. `writer` is shared
  // by every connection of this process to the file, so writers queue instead of polling the lock.
  // `syncEveryCommit`: each commit waits for the disk (see StorageSettings).
  SqliteDatabase(const std::string& path, std::shared_ptr<std::mutex> writer, bool syncEveryCommit);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase() override;

  void Execute(std::string_view sql) override;
  std::unique_ptr<Cursor> Prepare(std::string_view sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  void CreateSchema() override;

 private:
  friend class SqliteCursor;
  struct Cached {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;
  };

  sqlite3* db = nullptr;
  std::shared_ptr<std::mutex> writer;
  std::unique_lock<std::mutex> transactionLock;
  std::unordered_map<std::string, Cached> cache;
};

}  // namespace gateway
