#pragma once

#include "IncrementCombiner.h"
#include "Sessions.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gateway {

class ConnectionPool;

// Named counters per application; a counter that was never incremented reads 0.
class Counters {
 public:
  explicit Counters(ConnectionPool& pool) : pool(pool) {}

  // The count of the token's application, read with the token's check: nothing when the token is
  // not live.
  std::optional<LiveRead<std::int32_t>> Get(const TokenKey& token, std::string_view key) const;
  // The new count, or nothing (and no change) when it would leave the 32-bit range the client reads.
  // Increments of one counter arriving together are written together.
  std::optional<std::int32_t> Add(std::int64_t applicationId, std::string_view key, std::int32_t increment);
  // Add's, with the check that the token (of this application) is still live written with it; throws
  // DatabaseError, changing nothing, when it is not.
  std::optional<std::int32_t> AddThrough(const TokenKey& token, std::int64_t applicationId, std::string_view key,
                                         std::int32_t increment);

 private:
  std::optional<std::int32_t> Write(std::int64_t applicationId, std::string_view key, std::int32_t increment,
                                    const TokenKey* token);

  ConnectionPool& pool;
  IncrementCombiner combiner;
};

}  // namespace gateway
