#pragma once
// Behaviours of one kind that are enabled, in the order they were enabled. Entries are weak:
// one whose behaviour was destroyed, or was disabled without leaving the list (an override that
// forgot its base call), is skipped, so the list can never hand out a dangling pointer. Walks go
// by index, so the list may change under them.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectStorage.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class EnabledList {
public:
    /// Moves the behaviour to the end when it is already listed.
    void Add(T& item) {
        if (!listed_.insert(&item).second) {
            Remove(item);
            listed_.insert(&item);
        }
        entries_.emplace_back(&item);
        if (entries_.size() >= pruneAt_) Prune();
    }
    void Remove(const T& item) {
        if (listed_.erase(&item) == 0) return;
        // Teardown goes last child first, so the search from the back is short.
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Ref<T>& r) { return r.Get() == &item; });
        if (it != entries_.rend()) entries_.erase(std::next(it).base());
    }
    /// Room for this many more entries, so a burst of additions neither grows nor prunes the list.
    void Reserve(size_t more) {
        entries_.reserve(entries_.size() + more);
        listed_.reserve(listed_.size() + more);
        pruneAt_ = std::max(pruneAt_, 2 * (entries_.size() + more));
    }
    /// The first live, enabled entry for which the predicate holds.
    template <typename Predicate>
    T* FindFirst(Predicate&& predicate) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (T* item = Usable(i); item && predicate(*item)) return item;
        return nullptr;
    }
    /// The live, enabled entry added last.
    T* Last() const {
        for (size_t i = entries_.size(); i-- > 0;)
            if (T* item = Usable(i)) return item;
        return nullptr;
    }
    /// The live, enabled entries, in order (a copy).
    std::vector<T*> Items() const {
        std::vector<T*> items;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (T* item = Usable(i)) items.push_back(item);
        return items;
    }

private:
    // Drops the entries of destroyed behaviours now and then, so adding stays cheap on average.
    void Prune() {
        std::erase_if(entries_, [](const Ref<T>& r) { return !r; });
        listed_.clear();
        for (const Ref<T>& r : entries_) listed_.insert(r.Get());
        pruneAt_ = std::max<size_t>(kFirstPrune, 2 * entries_.size());
    }
    T* Usable(size_t i) const {
        T* item = entries_[i].Get();
        return item && item->IsActiveAndEnabled() ? item : nullptr;
    }
    static constexpr size_t kFirstPrune = 64;
    std::vector<Ref<T>> entries_;
    // What entries_ holds, for adding without a search; in the object storage, as the behaviours are.
    StorageSet<const T*> listed_;
    size_t pruneAt_ = kFirstPrune;
};

}  // namespace engine
