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
// before the next. Every try counts as failed until it succeeds, so tries sent side by side are
// held too.
class LoginThrottle {
 public:
  explicit LoginThrottle(ThrottleSettings settings) : settings(settings) {}

  // 0 when the try may go ahead (and is counted), else the milliseconds still to wait.
  std::int64_t Admit(std::string_view nick, std::string_view peer, std::int64_t nowMs);
  // The nick's tries start over; for the peer only this try is taken back, so a class signing in
  // one after another from one address is not held, and one own account clears no guesses.
  void Succeeded(std::string_view nick, std::string_view peer);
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
