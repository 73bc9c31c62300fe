#pragma once
// Delegates and events. A listener made from an object and a member function compares equal to
// any other listener made from the same pair, so a handler can be removed by a newly made one.
// A listener on an engine object holds its lifetime token: once the object is destroyed the
// listener does nothing, and events drop it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <typename... Args>
class Listener {
public:
    Listener() = default;

    /// A listener on a member function; equal to every other listener on the same object and member.
    template <typename T>
    static Listener Of(T* object, void (T::*member)(Args...)) {
        Listener l;
        l.call_ = [object, member](Args... args) { (object->*member)(args...); };
        l.object_ = object;
        l.type_ = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Object, T>) l.lifetime_ = object->LifetimeToken();
        static_assert(sizeof(member) <= sizeof(l.member_));
        std::memcpy(l.member_.data(), &member, sizeof(member));
        return l;
    }

    /// A listener on any callable; equal only to its own copies.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, Listener>>>
    Listener(F&& callable) : call_(std::forward<F>(callable)), callableId_(NextCallableId()) {}

    void operator()(Args... args) const {
        if (call_ && !Expired()) call_(args...);
    }
    /// The engine object it was made on has been destroyed.
    bool Expired() const { return lifetime_ && !lifetime_->alive; }
    bool operator==(const Listener& o) const {
        return object_ == o.object_ && type_ == o.type_ && member_ == o.member_ && callableId_ == o.callableId_;
    }
    /// The object of a member listener (null for callables).
    const void* Target() const { return object_; }

private:
    static uint64_t NextCallableId() {
        static uint64_t counter = 0;  // main thread only
        return ++counter;
    }

    std::function<void(Args...)> call_;
    const void* object_ = nullptr;
    std::type_index type_ = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> member_{};
    uint64_t callableId_ = 0;
    std::shared_ptr<Lifetime> lifetime_;  // set for engine objects only
};

/// A list of listeners. Invoke delivers to the listeners present when delivery begins.
template <typename... Args>
class Event {
public:
    using ListenerType = Listener<Args...>;

    void AddListener(ListenerType listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the first listener equal to the given one; returns whether one was removed.
    bool RemoveListener(const ListenerType& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Listeners still able to run.
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const ListenerType& l) { return !l.Expired(); }));
    }

    /// Listeners whose object was destroyed are skipped, and dropped afterwards.
    void Invoke(Args... args) {
        const std::vector<ListenerType> snapshot = listeners_;
        bool expired = false;
        for (const ListenerType& l : snapshot) {
            expired |= l.Expired();
            l(args...);
        }
        if (expired) std::erase_if(listeners_, [](const ListenerType& l) { return l.Expired(); });
    }

private:
    std::vector<ListenerType> listeners_;
};

}  // namespace engine
