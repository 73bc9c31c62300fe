/*
 * Lends out database connections, preferring an idle one, opening another while below the limit,
 * and otherwise blocking until a lease returns one.
 */
#include "ConnectionPool.h"

namespace gateway {

ConnectionPool::ConnectionPool(Opener givenOpen, int givenSize) : open(std::move(givenOpen)), size(givenSize) {
  if (size < 1) size = 1;
  idle.push_back(open());
  opened = 1;
}

ConnectionPool::Lease ConnectionPool::Borrow() {
  std::unique_lock lock(mutex);
  returned.wait(lock, [this] { return !idle.empty() || opened < size; });
  if (!idle.empty()) {
    std::unique_ptr<Database> db = std::move(idle.back());
    idle.pop_back();
    return Lease(*this, std::move(db));
  }
  // Counted before unlocking, so simultaneous borrowers cannot exceed `size`; a failed open gives
  // the place back and wakes a waiter.
  ++opened;
  lock.unlock();
  try {
    return Lease(*this, open());
  } catch (...) {
    lock.lock();
    --opened;
    returned.notify_one();
    throw;
  }
}

void ConnectionPool::Return(std::unique_ptr<Database> db) {
  {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(db));
  }
  returned.notify_one();
}

}  // namespace gateway
