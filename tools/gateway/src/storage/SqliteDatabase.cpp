/*
 * Implements the database interface over one SQLite connection. Prepare lends out statements from
 * a cache keyed by SQL text, and a cursor gives its statement back when it is destroyed. Writes go
 * through the shared writer mutex in one of two ways: Begin holds it until Commit or Rollback, or
 * a single writing statement takes it in Step. Execute takes no lock of its own. The connection is
 * opened without SQLite's own mutex and the cache has none either, so one thread at a time may use
 * it, and its cursors must be gone before it is.
 */
#include "SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace gateway {

namespace {
constexpr int kSchemaVersion = 1;
// Covers locks the writer mutex can't see, such as another process writing to the file; after five
// seconds the call fails with a busy error.
constexpr int kBusyTimeoutMs = 5000;

// IF NOT EXISTS skips a table that is already there, so an edited column reaches new files only.
// Deleting a slot takes its states with it through the three-column foreign key, while deleting a
// player leaves the tokens row with a null player_id.
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS applications (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  version TEXT NOT NULL,
  deployment_type TEXT NOT NULL,
  save_state_enabled INTEGER NOT NULL,
  save_score_enabled INTEGER NOT NULL,
  save_state_max_slots INTEGER NOT NULL,
  urn_service_url TEXT NOT NULL,
  app_urn_path TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  nick TEXT NOT NULL UNIQUE,
  gender TEXT NOT NULL,
  password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  player_id INTEGER REFERENCES players(id) ON DELETE SET NULL,
  session_ticket INTEGER NOT NULL,
  alive INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS switch_user_tokens (
  token_hash TEXT PRIMARY KEY,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  client_key INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS slots (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  slot_number INTEGER NOT NULL,
  metadata TEXT NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number));
CREATE TABLE IF NOT EXISTS states (
  player_id INTEGER NOT NULL,
  application_id INTEGER NOT NULL,
  slot_number INTEGER NOT NULL,
  name TEXT NOT NULL,
  state TEXT NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number, name),
  FOREIGN KEY (player_id, application_id, slot_number)
    REFERENCES slots(player_id, application_id, slot_number) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS ranks (
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  slot_number INTEGER NOT NULL,
  score INTEGER NOT NULL,
  time INTEGER NOT NULL,
  finished INTEGER NOT NULL,
  answer TEXT NOT NULL,
  level INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, application_id, slot_number));
CREATE TABLE IF NOT EXISTS counters (
  application_id INTEGER NOT NULL REFERENCES applications(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (application_id, key));
)sql";

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

// SQLite gives a new file the mode of the process; the file holds password hashes and tickets.
void CreateOwnerOnly(const std::string& path) {
  if (path == ":memory:" || path.empty()) return;
  // O_EXCL makes this fail on an existing file, whose mode then stays as it is. Other failures are
  // left for sqlite3_open_v2 to report, and SQLite takes the empty file as a new database.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}
}  // namespace

// A statement from the connection's cache (or a fresh one while the cached one is busy). A writing
// statement outside a transaction holds the writer lock until it is done.
class SqliteCursor final : public Cursor {
 public:
  SqliteCursor(SqliteDatabase& owner, sqlite3_stmt* statement, SqliteDatabase::Cached* cached)
      : owner(owner), statement(statement), cached(cached) {}
  ~SqliteCursor() override {
    // A reset keeps the bound values, so they are cleared too, or the next user of the statement
    // could run with them. The lock in `writing` is a member and is released after this body, when
    // the statement has already let go of the file.
    if (cached) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      cached->inUse = false;
    } else {
      sqlite3_finalize(statement);
    }
  }

  void BindInt(int index, std::int64_t value) override { Check(sqlite3_bind_int64(statement, index, value)); }
  void BindText(int index, std::string_view value) override {
    // SQLITE_TRANSIENT has SQLite copy the text, so the caller's view need not outlive this call.
    Check(sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  void BindNull(int index) override { Check(sqlite3_bind_null(statement, index)); }

  bool Step() override {
    // Inside a transaction this connection already holds the mutex, and locking it again from the
    // same thread would hang. Read-only statements skip it, so they run beside a writer.
    if (!writing.owns_lock() && !owner.transactionLock.owns_lock() && !sqlite3_stmt_readonly(statement)) {
      writing = std::unique_lock(*owner.writer);
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) {
      // SQLite keeps this count per connection and the next write replaces it, so it is saved now.
      // After a SELECT it still shows an earlier write's count.
      changes = sqlite3_changes(owner.db);
      if (writing.owns_lock()) writing.unlock();
      return false;
    }
    // A lock taken above stays with the cursor until it is destroyed.
    Fail(owner.db, "SQL step failed");
  }
  int Changes() const override { return changes; }

  std::int64_t Int(int column) const override { return sqlite3_column_int64(statement, column); }
  std::string Text(int column) const override {
    // Ask for the text before its length: the first call may convert the value, and the length is
    // that of the converted text. NULL comes back as an empty string, so only IsNull tells the two
    // apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
  }
  bool IsNull(int column) const override { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

 private:
  void Check(int code) const {
    if (code != SQLITE_OK) Fail(owner.db, "SQL bind failed");
  }

  SqliteDatabase& owner;
  sqlite3_stmt* statement;
  // Null when the statement is a one-off that this cursor must finalize.
  SqliteDatabase::Cached* cached;
  std::unique_lock<std::mutex> writing;
  int changes = 0;
};

SqliteDatabase::SqliteDatabase(const std::string& path, std::shared_ptr<std::mutex> givenWriter,
                               bool syncEveryCommit)
    : writer(std::move(givenWriter)) {
  CreateOwnerOnly(path);
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed;
    // it is null only when memory ran out.
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw DatabaseError("cannot open database " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite sets this per connection, and without it the ON DELETE rules in the tables would do
  // nothing.
  Execute("PRAGMA foreign_keys = ON");
  // WAL lets readers run beside the writer. A commit is in the log file when it is answered, so it
  // survives a crash of the process; FULL also waits for the disk at each commit.
  if (path != ":memory:") {
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA wal_autocheckpoint = 0");  // the SqliteCheckpointer's thread does it
    Execute(syncEveryCommit ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
  }
}

SqliteDatabase::~SqliteDatabase() {
  // sqlite3_close refuses to close a connection that still has unfinalized statements.
  for (auto& [sql, cached] : cache) sqlite3_finalize(cached.statement);
  sqlite3_close(db);
}

void SqliteDatabase::Execute(std::string_view sql) {
  char* message = nullptr;
  // sqlite3_exec runs every statement in the string and needs a terminating zero, which a
  // string_view doesn't promise; hence the copy.
  if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : "unknown error";
    sqlite3_free(message);
    throw DatabaseError("SQL failed: " + reason);
  }
}

std::unique_ptr<Cursor> SqliteDatabase::Prepare(std::string_view sql) {
  // Three cases: new text is compiled and kept, an idle entry is reused, and a busy one (the same
  // query nested in its own loop) gets a separate statement. Pointers to map entries survive
  // rehashing, so a cursor can hold on to its entry.
  auto [found, added] = cache.try_emplace(std::string(sql));
  Cached* cached = &found->second;
  if (!added && cached->inUse) cached = nullptr;
  sqlite3_stmt* statement = cached ? cached->statement : nullptr;
  if (statement == nullptr) {
    const unsigned flags = cached ? SQLITE_PREPARE_PERSISTENT : 0;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &statement, nullptr) != SQLITE_OK) {
      // Drops the entry just added, so the cache never keeps one without a statement.
      if (added) cache.erase(found);
      Fail(db, "SQL prepare failed");
    }
    if (cached) cached->statement = statement;
  }
  if (cached) cached->inUse = true;
  return std::make_unique<SqliteCursor>(*this, statement, cached);
}

// Transactions don't nest: a second Begin would wait for the mutex this connection already holds.
// IMMEDIATE takes SQLite's write lock here, so contention shows up now and not at a later write.
void SqliteDatabase::Begin() {
  transactionLock = std::unique_lock(*writer);
  try {
    Execute("BEGIN IMMEDIATE");
  } catch (...) {
    // The lock is a member, so the exception alone would not release it and other writers would
    // stay blocked.
    transactionLock.unlock();
    throw;
  }
}

void SqliteDatabase::Commit() {
  // If this throws, the mutex stays held, so a Rollback can still follow under it.
  Execute("COMMIT");
  transactionLock.unlock();
}

void SqliteDatabase::Rollback() {
  // Frees the mutex even when ROLLBACK throws, as it does if SQLite has already ended the
  // transaction itself.
  struct Release {
    std::unique_lock<std::mutex>& lock;
    ~Release() {
      if (lock.owns_lock()) lock.unlock();
    }
  } release{transactionLock};
  Execute("ROLLBACK");
}

void SqliteDatabase::CreateSchema() {
  // The lambda ends the version query before the transaction starts. A new file reports 0.
  const auto found = [this] {
    Statement version(Prepare("PRAGMA user_version"));
    version.Step();
    return version.Int(0);
  }();
  if (found > kSchemaVersion) {
    throw DatabaseError("the database was written by a newer gateway (schema " + std::to_string(found) + ")");
  }
  Transaction transaction(*this);
  Execute(kTables);
  Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  transaction.Commit();
}

}  // namespace gateway
