#pragma once
// A count of the changes to anything that is drawn: a renderer that sees the count it saw last
// frame can keep what it drew then, without walking the scene.
#include <atomic>
#include <cstdint>

namespace engine {

class SceneChanges {
public:
    /// Something that is drawn may have changed.
    static void Mark() { count_.fetch_add(1, std::memory_order_relaxed); }
    static uint64_t Count() { return count_.load(std::memory_order_relaxed); }

private:
    // Process-wide on purpose: a change in one world only makes another world look again, never miss one.
    static inline std::atomic<uint64_t> count_{0};
};

}  // namespace engine
