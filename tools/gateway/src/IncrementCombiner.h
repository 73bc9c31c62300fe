#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gateway {

// Increments of one counter that arrive while an earlier one is being written are written
// together, as one statement and one commit. A counter's row takes one writer at a time and holds
// it until its commit is on disk, so one commit per increment caps a busy counter at about one
// increment per disk flush, however many gateways share it.
// An increment may carry a check its write must pass (a token that must still be live): those go
// together only with others that carry one, so a failed check fails no increment without one.
class IncrementCombiner {
 public:
  using Key = std::pair<std::int64_t, std::string>;
  // Adds a sum to the stored count and returns the new count, or nothing (and no change) when the
  // count would leave the 32-bit range; throws, changing nothing, when one of `checks` fails.
  using Apply = std::function<std::optional<std::int64_t>(std::int64_t sum, const std::vector<std::string>& checks)>;

  // The count right after this increment, as if the increments had been written one by one.
  std::optional<std::int32_t> Add(const Key& key, std::int32_t increment, const Apply& apply, std::string check = {});

  // Increments of the counter waiting behind the one being written.
  std::size_t Queued(const Key& key);

 private:
  struct Waiter {
    std::int32_t increment = 0;
    std::string check;
    std::optional<std::int32_t> count;
    std::exception_ptr error;
    bool done = false;
    bool leads = false;
    std::condition_variable wake;
  };

  static void Write(const std::vector<Waiter*>& batch, const Apply& apply);

  std::mutex mutex;
  // Per counter being written: the increments waiting for the next write.
  std::map<Key, std::vector<Waiter*>> queued;
};

}  // namespace gateway
