/*
 * Wraps SQLite's C interface in objects that release their handles and turn error codes into
 * DatabaseError. A Database prepares Statements, which are bound, stepped row by row and read by
 * column; a Transaction brackets several of them. Statements have to be gone before their
 * Database, because sqlite3_close refuses while one is not finalized.
 */
#include "Database.h"

#include <sqlite3.h>

namespace gateway {

Statement::Statement(sqlite3* db, std::string_view sql) : db(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    throw DatabaseError(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
  }
}

Statement::Statement(Statement&& other) noexcept : db(other.db), statement(other.statement) {
  // Leaves the source with null, which sqlite3_finalize ignores, so the handle is finalized once.
  other.statement = nullptr;
}

Statement::~Statement() { sqlite3_finalize(statement); }

void Statement::Check(int code) const {
  if (code != SQLITE_OK) throw DatabaseError(std::string("SQL bind failed: ") + sqlite3_errmsg(db));
}

Statement& Statement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  Check(sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::Bind(int index, std::nullopt_t) {
  Check(sqlite3_bind_null(statement, index));
  return *this;
}

bool Statement::Step() {
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw DatabaseError(std::string("SQL step failed: ") + sqlite3_errmsg(db));
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // SQL NULL reads as an empty string; IsNull tells the two apart.
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the message and must be closed, so
    // the text is copied first.
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw DatabaseError("cannot open database " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db, 5000);
  // SQLite leaves foreign keys unenforced by default, and the setting belongs to the connection.
  Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite3_close(db); }

void Database::Execute(std::string_view sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message ? message : "unknown error";
    sqlite3_free(message);
    throw DatabaseError("SQL failed: " + reason);
  }
}

Statement Database::Prepare(std::string_view sql) { return Statement(db, sql); }

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db); }

int Database::Changes() const { return sqlite3_changes(db); }

// IMMEDIATE takes the write lock now, so contention shows here and not at a write halfway through.
Transaction::Transaction(Database& db) : db(db) { db.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done) {
    try {
      db.Execute("ROLLBACK");
    } catch (const DatabaseError&) {
      // Nothing more can be done while unwinding; SQLite rolls back on close anyway.
    }
  }
}

void Transaction::Commit() {
  db.Execute("COMMIT");
  // Reached only if COMMIT succeeded; after a throw the destructor still rolls back.
  done = true;
}

}  // namespace gateway
