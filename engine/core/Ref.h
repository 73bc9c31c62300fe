#pragma once
// Weak handles to engine objects: a Ref reads as empty once its target is destroyed, so nothing
// can reach a destroyed object through it.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/ObjectStorage.h"

namespace engine {

/// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

/// Base of everything a Ref can point at (game objects and components). Objects live in the
/// object storage, and so do their lifetime tokens, made when first asked for: most objects of a
/// large board are never pointed at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (lifetime_) lifetime_->alive = false;
    }

    static void* operator new(size_t bytes) { return ObjectStorage::Allocate(bytes); }
    // Sized: the virtual destructor hands over the size of the object's own type.
    static void operator delete(void* block, size_t bytes) noexcept { ObjectStorage::Free(block, bytes); }
    /// Room for `count` more objects of type T, made before they come.
    template <typename T>
    static void Reserve(size_t count) {
        static_assert(std::is_base_of_v<Object, T>);
        ObjectStorage::Reserve(sizeof(T), count);
    }

    bool IsAlive() const { return !lifetime_ || lifetime_->alive; }
    const std::shared_ptr<Lifetime>& LifetimeToken() const {
        if (!lifetime_) lifetime_ = std::allocate_shared<Lifetime>(StorageAllocator<Lifetime>{});
        return lifetime_;
    }

private:
    mutable std::shared_ptr<Lifetime> lifetime_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), lifetime_(target ? target->LifetimeToken() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return lifetime_ && lifetime_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace engine
