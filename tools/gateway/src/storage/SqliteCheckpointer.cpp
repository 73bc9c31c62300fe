#include "SqliteCheckpointer.h"

#include "Database.h"

#include <sqlite3.h>

#include <chrono>

namespace gateway {

namespace {
constexpr int kReaderWaitMs = 200;  // readers end in milliseconds; past this it tries next time
}

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::shared_ptr<std::mutex> givenWriter)
    : writer(std::move(givenWriter)) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw DatabaseError("cannot open database " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db, kReaderWaitMs);
  // A connection learns the file is in WAL mode only once it has read it.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  thread = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
  sqlite3_close(db);
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex);
  while (!wake.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; })) {
    // Most of the log is copied beside the writers; only the rest and the start-over take a turn.
    int logFrames = 0;
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
    if (logFrames <= 0) continue;  // an empty log
    std::lock_guard turn(*writer);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  }
}

}  // namespace gateway
