#pragma once
// Memory for engine objects (game objects, components and their lifetime tokens): blocks of a few
// sizes that go back on a list of their size when their object goes, and come again from there.
// A scene that makes thousands of objects takes them from those lists instead of the general
// allocator, and can make room for them before they come. The world lives on one thread; so do
// its objects and their storage.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

class ObjectStorage {
public:
    /// Blocks above this size come from the general allocator.
    static constexpr size_t kLargestBlock = 512;

    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes) noexcept;
    /// Room for `count` more blocks of `bytes` bytes on top of the room earlier calls asked for,
    /// so blocks of one size that several kinds of object share are counted for each of them.
    static void Reserve(size_t bytes, size_t count);
    /// How many blocks of this size it hands out before it must grow.
    static size_t Room(size_t bytes);
};

/// Hands out a container's or a shared block's memory from the object storage.
template <typename T>
struct StorageAllocator {
    using value_type = T;
    StorageAllocator() = default;
    template <typename U>
    StorageAllocator(const StorageAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(size_t n) { return static_cast<T*>(ObjectStorage::Allocate(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { ObjectStorage::Free(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const StorageAllocator<U>&) const noexcept { return true; }
};

/// Hash containers whose entries live in the object storage, for registries keyed by object.
template <typename Key, typename Value>
using StorageMap =
    std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<>, StorageAllocator<std::pair<const Key, Value>>>;
template <typename Key>
using StorageSet = std::unordered_set<Key, std::hash<Key>, std::equal_to<>, StorageAllocator<Key>>;

}  // namespace engine
