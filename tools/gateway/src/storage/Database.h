#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace gateway {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One prepared statement; every value reaches SQL through a bound parameter.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::string_view value);
  Statement& Bind(int index, std::nullopt_t);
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
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  template <class T>
  void BindOne(int index, const T& value) {
    if constexpr (std::is_integral_v<T>) {
      Bind(index, static_cast<std::int64_t>(value));
    } else {
      Bind(index, value);
    }
  }
  void Check(int code) const;

  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

class Database {
 public:
  // `path` may be ":memory:". Opens or creates the file, with foreign keys enforced.
  explicit Database(const std::string& path);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  void Execute(std::string_view sql);
  Statement Prepare(std::string_view sql);
  template <class... Args>
  Statement Query(std::string_view sql, const Args&... args) {
    Statement statement = Prepare(sql);
    statement.BindAll(args...);
    return statement;
  }
  std::int64_t LastInsertId() const;
  int Changes() const;

 private:
  sqlite3* db = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; rolls back when left without Commit().
class Transaction {
 public:
  explicit Transaction(Database& db);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void Commit();

 private:
  Database& db;
  bool done = false;
};

}  // namespace gateway
