#pragma once

#include "Database.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace gateway {

// Up to `size` connections of one engine, opened when first needed; each request's store call
// borrows one for its length, so requests run side by side.
class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<Database>()>;

  // Opens the first connection now, so a bad location fails at start.
  ConnectionPool(Opener open, int size);

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Database> db) : pool(&pool), db(std::move(db)) {}
    Lease(Lease&& other) noexcept = default;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (db) pool->Return(std::move(db));
    }
    Database& operator*() const { return *db; }
    Database* operator->() const { return db.get(); }

   private:
    ConnectionPool* pool;
    std::unique_ptr<Database> db;
  };

  // Waits until a connection is free.
  Lease Borrow();
  // Keeps something that serves the connections (a background task) as long as the pool.
  void Keep(std::shared_ptr<void> companion) { companions.push_back(std::move(companion)); }

 private:
  void Return(std::unique_ptr<Database> db);

  Opener open;
  int size;
  int opened = 0;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<Database>> idle;
  std::vector<std::shared_ptr<void>> companions;
};

}  // namespace gateway
