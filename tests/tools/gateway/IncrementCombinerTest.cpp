#include "IncrementCombiner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gateway::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
const IncrementCombiner::Key kKey{1, "plays"};

// A stored count whose first write waits until the test opens it, so increments pile up behind it.
class HeldCounter {
 public:
  explicit HeldCounter(std::int64_t count) : count(count) {}

  IncrementCombiner::Apply Apply() {
    return [this](std::int64_t sum, const std::vector<std::string>& checks) -> std::optional<std::int64_t> {
      std::unique_lock lock(mutex);
      entered = true;
      opened.wait(lock, [&] { return open || !sums.empty(); });
      sums.push_back(sum);
      checksOfWrites.push_back(checks);
      if (failWrites) throw std::runtime_error("the store failed");
      if (std::find(checks.begin(), checks.end(), failingCheck) != checks.end()) {
        throw std::runtime_error("a check failed");
      }
      if (count + sum < std::numeric_limits<std::int32_t>::min() || count + sum > kMax) return std::nullopt;
      return count += sum;
    };
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
  bool Entered() {
    std::lock_guard lock(mutex);
    return entered;
  }
  std::vector<std::int64_t> Sums() {
    std::lock_guard lock(mutex);
    return sums;
  }
  std::vector<std::vector<std::string>> Checks() {
    std::lock_guard lock(mutex);
    return checksOfWrites;
  }

  std::int64_t count;
  bool failWrites = false;
  std::string failingCheck = "fails";

 private:
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  bool entered = false;
  std::vector<std::int64_t> sums;
  std::vector<std::vector<std::string>> checksOfWrites;
};

// Starts one increment per entry, in order, each queued before the next starts; the first is held
// in its write until all the others wait behind it.
class Pile {
 public:
  // `checks`, when given, holds each increment's check ("" for none).
  Pile(IncrementCombiner& combiner, HeldCounter& counter, const std::vector<std::int32_t>& increments,
       const std::vector<std::string>& checks = {})
      : results(increments.size()) {
    for (std::size_t i = 0; i < increments.size(); ++i) {
      threads.emplace_back([&, i, by = increments[i], check = i < checks.size() ? checks[i] : std::string()] {
        try {
          results[i] = combiner.Add(kKey, by, counter.Apply(), check);
        } catch (const std::runtime_error&) {
          results[i] = kFailed;
        }
      });
      const auto queued = [&] { return i == 0 ? counter.Entered() : combiner.Queued(kKey) == i; };
      while (!queued()) std::this_thread::yield();
    }
    counter.Open();
    for (auto& thread : threads) thread.join();
  }

  static constexpr std::int32_t kFailed = -999;
  std::vector<std::optional<std::int32_t>> results;

 private:
  std::vector<std::thread> threads;
};

TEST(IncrementCombiner, IncrementsArrivingDuringAWriteGoTogetherOneSignAtATime) {
  IncrementCombiner combiner;
  HeldCounter counter(10);
  const Pile pile(combiner, counter, {1, 2, 3, -4, -1, 5});
  EXPECT_EQ(counter.Sums(), (std::vector<std::int64_t>{1, 5, -5, 5}));
  // Each answer is the count its own increment reached, as if written one by one.
  EXPECT_EQ(pile.results, (std::vector<std::optional<std::int32_t>>{11, 13, 16, 12, 11, 16}));
  EXPECT_EQ(counter.count, 16);
  EXPECT_EQ(combiner.Queued(kKey), 0u);
}

TEST(IncrementCombiner, ASumBeyondTheRangeIsWrittenOneByOneSoThoseThatFitCount) {
  IncrementCombiner combiner;
  HeldCounter counter(kMax - 3);
  const Pile pile(combiner, counter, {1, 2, 2});
  EXPECT_EQ(counter.Sums(), (std::vector<std::int64_t>{1, 4, 2, 2}));
  EXPECT_EQ(pile.results, (std::vector<std::optional<std::int32_t>>{kMax - 2, kMax, std::nullopt}));
  EXPECT_EQ(counter.count, kMax);
}

// Checked increments go apart from unchecked ones, so a failed check fails none of those.
TEST(IncrementCombiner, ACheckGoesWithItsWriteAndFailsOnlyTheCheckedIncrements) {
  IncrementCombiner combiner;
  HeldCounter counter(0);
  const Pile pile(combiner, counter, {1, 2, 3, 4, 5}, {"", "ok", "fails", "ok", ""});
  EXPECT_EQ(counter.Sums(), (std::vector<std::int64_t>{1, 9, 5}));
  EXPECT_EQ(counter.Checks(), (std::vector<std::vector<std::string>>{{}, {"ok", "fails"}, {}}));
  constexpr std::int32_t kFailed = Pile::kFailed;
  EXPECT_EQ(pile.results, (std::vector<std::optional<std::int32_t>>{1, kFailed, kFailed, kFailed, 6}));
}

TEST(IncrementCombiner, AFailedWriteFailsEveryIncrementItCarried) {
  IncrementCombiner combiner;
  HeldCounter counter(0);
  counter.failWrites = true;
  const Pile pile(combiner, counter, {1, 2, 3});
  EXPECT_EQ(counter.Sums(), (std::vector<std::int64_t>{1, 5}));
  EXPECT_EQ(pile.results, (std::vector<std::optional<std::int32_t>>(3, Pile::kFailed)));
  counter.failWrites = false;
  EXPECT_EQ(combiner.Add(kKey, 4, counter.Apply()), 4);  // the counter is free for the next one
}

}  // namespace
}  // namespace gateway::test
