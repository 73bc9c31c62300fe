#include "IncrementCombiner.h"

#include <algorithm>
#include <limits>

namespace gateway {

namespace {
bool FitsInt32(std::int64_t value) {
  using Limits = std::numeric_limits<std::int32_t>;
  return value >= Limits::min() && value <= Limits::max();
}
}  // namespace

std::optional<std::int32_t> IncrementCombiner::Add(const Key& key, std::int32_t increment, const Apply& apply,
                                                   std::string check) {
  Waiter me;
  me.increment = increment;
  me.check = std::move(check);
  std::unique_lock lock(mutex);
  auto [group, first] = queued.try_emplace(key);
  group->second.push_back(&me);
  // The first one in leads; the others wait for a leader to write them or to hand them the lead.
  if (!first) me.wake.wait(lock, [&] { return me.done || me.leads; });
  if (!me.done) {
    // Only increments of one sign go together, so every count in between lies between the old
    // count and the new one, and none of them can leave the range unseen.
    std::vector<Waiter*>& waiting = group->second;
    const auto run = std::find_if(waiting.begin(), waiting.end(), [&](const Waiter* waiter) {
      return (waiter->increment < 0) != (me.increment < 0) || waiter->check.empty() != me.check.empty();
    });
    std::vector<Waiter*> batch(waiting.begin(), run);
    waiting.erase(waiting.begin(), run);
    lock.unlock();
    Write(batch, apply);
    lock.lock();
    for (Waiter* waiter : batch) {
      waiter->done = true;
      if (waiter != &me) waiter->wake.notify_one();
    }
    // The rest go next, led by the first of them.
    if (group->second.empty()) {
      queued.erase(group);
    } else {
      group->second.front()->leads = true;
      group->second.front()->wake.notify_one();
    }
  }
  if (me.error) std::rethrow_exception(me.error);
  return me.count;
}

std::size_t IncrementCombiner::Queued(const Key& key) {
  std::lock_guard lock(mutex);
  const auto group = queued.find(key);
  return group == queued.end() ? 0 : group->second.size();
}

void IncrementCombiner::Write(const std::vector<Waiter*>& batch, const Apply& apply) {
  std::int64_t sum = 0;
  std::vector<std::string> checks;
  for (const Waiter* waiter : batch) {
    sum += waiter->increment;
    if (!waiter->check.empty() && std::find(checks.begin(), checks.end(), waiter->check) == checks.end()) {
      checks.push_back(waiter->check);
    }
  }
  try {
    const auto total = batch.size() == 1 || FitsInt32(sum) ? apply(sum, checks) : std::nullopt;
    if (total) {
      // Each gets the count its own increment reached, in the batch's order.
      std::int64_t running = *total - sum;
      for (Waiter* waiter : batch) {
        running += waiter->increment;
        waiter->count = static_cast<std::int32_t>(running);
      }
      return;
    }
    // The sum does not fit, but some of its increments may: those are written one by one.
    if (batch.size() > 1) {
      for (Waiter* waiter : batch) {
        const auto count =
            apply(waiter->increment, waiter->check.empty() ? std::vector<std::string>{} : std::vector{waiter->check});
        if (count) waiter->count = static_cast<std::int32_t>(*count);
      }
    }
  } catch (...) {
    for (Waiter* waiter : batch) {
      if (!waiter->count) waiter->error = std::current_exception();
    }
  }
}

}  // namespace gateway
