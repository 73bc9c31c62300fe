#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace gateway {

// Copies an SQLite file's write-ahead log back into the file on a thread of its own, once a
// second, and starts the log over: with readers always busy, SQLite's own checkpoints never get
// to start it over and the log grows without end. It takes turns with the writers (`writer`).
class SqliteCheckpointer {
 public:
  SqliteCheckpointer(const std::string& path, std::shared_ptr<std::mutex> writer);
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
  ~SqliteCheckpointer();

 private:
  void Run();

  sqlite3* db = nullptr;
  std::shared_ptr<std::mutex> writer;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;
};

}  // namespace gateway
