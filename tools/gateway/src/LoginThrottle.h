#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gateway {

struct ThrottleSettings {
  int freeTriesPerNick = 3;
  int freeTriesPerPeer = 10;  // a family or a class behind one address mistypes more
  std::int64_t firstWaitMs = 1000;
  std::int64_t longestWaitMs = 15LL * 60 * 1000;
};

// Slows down password guessing per nick and per peer: past the free tries, each try doubles the wait
// before the next. A nick's try counts as failed until it succeeds, so guesses sent side by side
// are held too; an address counts only its failed tries, so a class signing in at once is not held.
class LoginThrottle {
 public:
  explicit LoginThrottle(ThrottleSettings settings) : settings(settings) {}

  // 0 when the try may go ahead (and is counted for the nick), else the milliseconds still to wait.
  std::int64_t Admit(std::string_view nick, std::string_view peer, std::int64_t nowMs);
  // The nick's tries start over; the address keeps its failures, so one own account clears no guesses.
  void Succeeded(std::string_view nick);
  void Failed(std::string_view peer, std::int64_t nowMs);
  // Forgets nicks and peers that have been quiet for the longest wait.
  void ForgetQuiet(std::int64_t nowMs);

 private:
  struct Tries {
    int count = 0;
    std::int64_t lastMs = 0;
    std::int64_t blockedUntilMs = 0;
  };
  using Table = std::unordered_map<std::string, Tries>;

  std::int64_t WaitOf(const Table& table, std::string_view key, std::int64_t nowMs) const;
  void Count(Table& table, std::string_view key, int freeTries, std::int64_t nowMs);

  ThrottleSettings settings;
  std::mutex mutex;
  Table byNick;
  Table byPeer;
};

}  // namespace gateway
