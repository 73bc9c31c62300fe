#pragma once
// Behaviours of one kind that are enabled, in the order they were enabled. Entries are weak:
// one whose behaviour was destroyed, or was disabled without leaving the list (an override that
// forgot its base call), is skipped, so the list can never hand out a dangling pointer.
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
        // Teardown goes last child first, so the search from the back is short.
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Ref<T>& r) { return r.Get() == &item; });
        if (it != entries_.rend()) entries_.erase(std::next(it).base());
    }
    /// The live, enabled entries; the view stays valid until the next call.
    const std::vector<T*>& Items() {
        std::erase_if(entries_, [](const Ref<T>& r) { return !r; });
        view_.clear();
        for (const Ref<T>& r : entries_)
            if (r->IsActiveAndEnabled()) view_.push_back(r.Get());
        return view_;
    }

private:
    std::vector<Ref<T>> entries_;
    std::vector<T*> view_;
};

}  // namespace engine
