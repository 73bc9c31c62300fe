#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace gateway {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One engine's prepared statement. Parameters are numbered from 1, columns from 0.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual void BindInt(int index, std::int64_t value) = 0;
  virtual void BindText(int index, std::string_view value) = 0;
  virtual void BindNull(int index) = 0;
  // Runs the statement on the first call; advances to the next row; false when there is none.
  virtual bool Step() = 0;
  // Rows the statement inserted, changed or deleted; call once Step returned false.
  virtual int Changes() const = 0;
  // Runs the statement to its end, or, inside a transaction, may hold it back to send it with
  // what the transaction sends next: then a failure shows there, at the latest at Commit().
  virtual void Send() {
    while (Step()) {
    }
  }
  virtual std::int64_t Int(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
};

// One statement; every value reaches SQL through a bound parameter.
class Statement {
 public:
  explicit Statement(std::unique_ptr<Cursor> cursor) : cursor(std::move(cursor)) {}

  Statement& Bind(int index, std::int64_t value) {
    cursor->BindInt(index, value);
    return *this;
  }
  Statement& Bind(int index, std::string_view value) {
    cursor->BindText(index, value);
    return *this;
  }
  Statement& Bind(int index, std::nullopt_t) {
    cursor->BindNull(index);
    return *this;
  }
  template <class T>
  Statement& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : Bind(index, std::nullopt);
  }

  // Binds the arguments to parameters 1, 2, … in order.
  template <class... Args>
  Statement& BindAll(const Args&... args) {
    int index = 0;
    (BindOne(++index, args), ...);
    return *this;
  }

  // Advances to the next row; false when the statement is done.
  bool Step() { return cursor->Step(); }
  // Runs a statement to its end; the number of rows it changed.
  int Run() {
    while (cursor->Step()) {
    }
    return cursor->Changes();
  }
  // A statement whose outcome the caller does not read: see Cursor::Send.
  void Send() { cursor->Send(); }

  std::int64_t Int(int column) const { return cursor->Int(column); }
  std::string Text(int column) const { return cursor->Text(column); }
  bool IsNull(int column) const { return cursor->IsNull(column); }

 private:
  template <class T>
  void BindOne(int index, const T& value) {
    if constexpr (std::is_integral_v<T>) {
      Bind(index, static_cast<std::int64_t>(value));
    } else {
      Bind(index, value);
    }
  }

  std::unique_ptr<Cursor> cursor;
};

// One connection to the store. The SQL the stores write is the part both engines share: "?"
// parameters, INSERT … ON CONFLICT, RETURNING.
class Database {
 public:
  virtual ~Database() = default;

  virtual void Execute(std::string_view sql) = 0;
  virtual std::unique_ptr<Cursor> Prepare(std::string_view sql) = 0;
  // A write transaction: BEGIN … COMMIT, ROLLBACK on failure.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Creates the tables of an empty store and leaves an existing one as it is; throws when a newer
  // gateway wrote it.
  virtual void CreateSchema() = 0;

  template <class... Args>
  Statement Query(std::string_view sql, const Args&... args) {
    Statement statement(Prepare(sql));
    statement.BindAll(args...);
    return statement;
  }
};

// Begin … Commit; rolls back when left without Commit().
class Transaction {
 public:
  explicit Transaction(Database& db) : db(db) { db.Begin(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (done) return;
    try {
      db.Rollback();
    } catch (const DatabaseError&) {
      // Nothing more can be done while unwinding; the engine drops an open transaction on close.
    }
  }
  void Commit() {
    db.Commit();
    done = true;
  }

 private:
  Database& db;
  bool done = false;
};

}  // namespace gateway
