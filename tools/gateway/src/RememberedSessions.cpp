/*
 * Maps token digests to sessions under one mutex; a lookup hands out a copy, so no caller holds a
 * reference into the map once the lock is released.
 */
#include "RememberedSessions.h"

namespace gateway {

void RememberedSessions::Remember(const std::string& tokenHash, const Session& session) {
  std::lock_guard lock(mutex);
  // The size is tested before the insert, so at the limit even a known digest empties the map
  // first.
  if (byTokenHash.size() >= kMostKept) byTokenHash.clear();
  byTokenHash.insert_or_assign(tokenHash, session);
}

void RememberedSessions::Forget(const std::string& tokenHash) {
  std::lock_guard lock(mutex);
  byTokenHash.erase(tokenHash);
}

std::optional<Session> RememberedSessions::Find(const std::string& tokenHash) const {
  std::lock_guard lock(mutex);
  const auto found = byTokenHash.find(tokenHash);
  if (found == byTokenHash.end()) return std::nullopt;
  return found->second;
}

}  // namespace gateway
