#pragma once
// Behaviours of one kind that are enabled, in the order they were enabled. Entries are weak:
// one whose behaviour was destroyed, or was disabled without leaving the list (an override that
// forgot its base call), is skipped, so the list can never hand out a dangling pointer. Walks go
// by index, so the list may change under them.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class EnabledList {
public:
    /// Moves the behaviour to the end when it is already listed.
    void Add(T& item) {
        Remove(item);
        entries_.emplace_back(&item);
    }
    void Remove(const T& item) {
        std::erase_if(entries_, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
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
    T* Usable(size_t i) const {
        T* item = entries_[i].Get();
        return item && item->IsActiveAndEnabled() ? item : nullptr;
    }
    std::vector<Ref<T>> entries_;
};

}  // namespace engine
