#include "engine/core/Ref.h"

namespace engine {

namespace {
// Allocates as the storage does and notes the size a shared block asks for.
template <typename T>
struct SizeProbe {
    using value_type = T;
    size_t* seen;
    explicit SizeProbe(size_t* into) : seen(into) {}
    template <typename U>
    SizeProbe(const SizeProbe<U>& other) noexcept : seen(other.seen) {}  // NOLINT: rebinding is implicit
    T* allocate(size_t n) {
        *seen = n * sizeof(T);
        return StorageAllocator<T>{}.allocate(n);
    }
    void deallocate(T* block, size_t n) noexcept { StorageAllocator<T>{}.deallocate(block, n); }
    template <typename U>
    bool operator==(const SizeProbe<U>&) const noexcept { return true; }
};
}  // namespace

size_t Object::LifetimeTokenBytes() {
    static const size_t bytes = [] {
        size_t seen = 0;
        std::allocate_shared<Lifetime>(SizeProbe<Lifetime>{&seen});
        return seen;
    }();
    return bytes;
}

}  // namespace engine
