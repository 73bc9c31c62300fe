#pragma once
// What changed since someone last looked, or the word that too much did: a reader that gets the
// list patches what it keeps; one told the list was lost looks at everything again.
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class ChangeLog {
public:
    ChangeLog() = default;
    /// Lost from the start when the first reader must look at everything anyway.
    explicit ChangeLog(bool lost) : lost_(lost) {}

    void Record(T item) {
        if (lost_) return;
        if (items_.size() >= kMaxItems) return Lose();
        items_.push_back(item);
    }
    void Lose() {
        items_.clear();
        lost_ = true;
    }
    /// The changes since the last Take, as they came; false (with none) when they were lost.
    bool Take(std::vector<T>& out) {
        out.swap(items_);
        items_.clear();
        const bool complete = !lost_;
        lost_ = false;
        if (!complete) out.clear();
        return complete;
    }

private:
    // More changes than this between two looks are not kept: looking at everything is cheaper.
    static constexpr size_t kMaxItems = size_t{1} << 16;
    std::vector<T> items_;
    bool lost_ = false;
};

}  // namespace engine
