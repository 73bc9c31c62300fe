/*
 * Holds back repeated login tries by keeping one table per nick and one per peer. Admit takes the
 * longer wait of the two but counts the try for the nick alone; Succeeded then clears the nick,
 * while Failed counts against the peer. Each public method takes the one mutex, and the private
 * helpers rely on it being held.
 */
#include "LoginThrottle.h"

#include <algorithm>

namespace gateway {

std::int64_t LoginThrottle::WaitOf(const Table& table, std::string_view key, std::int64_t nowMs) const {
  const auto found = table.find(std::string(key));
  if (found == table.end()) return 0;
  return std::max<std::int64_t>(0, found->second.blockedUntilMs - nowMs);
}

void LoginThrottle::Count(Table& table, std::string_view key, int freeTries, std::int64_t nowMs) {
  Tries& tries = table[std::string(key)];
  ++tries.count;
  tries.lastMs = nowMs;
  const int over = tries.count - freeTries;
  if (over <= 0) return;
  std::int64_t wait = settings.firstWaitMs;
  // Doubling stops once the longest wait is reached, so a high count cannot overflow the number.
  // With 3 free tries and a first wait of 1000 ms, the fourth counted try sets 1000 ms, the fifth
  // 2000 and the sixth 4000.
  for (int i = 1; i < over && wait < settings.longestWaitMs; ++i) wait *= 2;
  tries.blockedUntilMs = nowMs + std::min(wait, settings.longestWaitMs);
}

std::int64_t LoginThrottle::Admit(std::string_view nick, std::string_view peer, std::int64_t nowMs) {
  std::lock_guard lock(mutex);
  const std::int64_t wait = std::max(WaitOf(byNick, nick, nowMs), WaitOf(byPeer, peer, nowMs));
  // A refused try is not counted, so asking again during a wait does not lengthen it.
  if (wait > 0) return wait;
  Count(byNick, nick, settings.freeTriesPerNick, nowMs);
  return 0;
}

void LoginThrottle::Succeeded(std::string_view nick) {
  std::lock_guard lock(mutex);
  byNick.erase(std::string(nick));
}

void LoginThrottle::Failed(std::string_view peer, std::int64_t nowMs) {
  std::lock_guard lock(mutex);
  Count(byPeer, peer, settings.freeTriesPerPeer, nowMs);
}

void LoginThrottle::ForgetQuiet(std::int64_t nowMs) {
  std::lock_guard lock(mutex);
  for (Table* table : {&byNick, &byPeer}) {
    std::erase_if(*table, [&](const auto& entry) {
      const Tries& tries = entry.second;
      return nowMs >= tries.blockedUntilMs && nowMs - tries.lastMs >= settings.longestWaitMs;
    });
  }
}

}  // namespace gateway
