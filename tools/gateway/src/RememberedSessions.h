#pragma once

#include "Records.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace gateway {

// The sessions this gateway last saw live, by token digest: a guess a write can send with its own
// check of the token, in place of asking for the token first. Never proof: the token may have
// died or signed in someone else since, on this gateway or another.
class RememberedSessions {
 public:
  void Remember(const std::string& tokenHash, const Session& session);
  void Forget(const std::string& tokenHash);
  std::optional<Session> Find(const std::string& tokenHash) const;

 private:
  // Past this many the memory starts over rather than grow with every token ever seen.
  static constexpr std::size_t kMostKept = 1 << 16;

  mutable std::mutex mutex;
  std::unordered_map<std::string, Session> byTokenHash;
};

}  // namespace gateway
