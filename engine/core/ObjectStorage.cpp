#include "engine/core/ObjectStorage.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Under the address sanitizer every object's memory comes and goes by itself, so it sees them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGranule = 16;  // what the general allocator aligns to, so every block is aligned as well
constexpr size_t kClasses = ObjectStorage::kLargestBlock / kGranule;
// A list grows by this much when nothing was reserved: no growth is a large allocation.
constexpr size_t kGrowthBytes = 16 * 1024;

struct SizeClass {
    void* free = nullptr;  // blocks given back, each holding the next one's address
    size_t freeCount = 0;
    char* next = nullptr;  // blocks of the newest chunk never handed out, up to end
    char* end = nullptr;
    size_t promised = 0;  // reserved and not taken yet
};

// Plain data, so it is there before any object and after the last: objects that outlive main's
// return still give their blocks back. Chunks are never given back, so none is lost.
constinit SizeClass classes[kClasses]{};

size_t BlockBytes(size_t bytes) { return std::max<size_t>(1, (bytes + kGranule - 1) / kGranule) * kGranule; }

SizeClass& ClassOf(size_t blockBytes) { return classes[blockBytes / kGranule - 1]; }

void PushFree(SizeClass& c, void* block) {
    *static_cast<void**>(block) = c.free;
    c.free = block;
    ++c.freeCount;
}

size_t RoomIn(const SizeClass& c, size_t blockBytes) {
    return c.freeCount + static_cast<size_t>(c.end - c.next) / blockBytes;
}

void Grow(SizeClass& c, size_t blockBytes, size_t blocks) {
    for (; c.next != c.end; c.next += blockBytes) PushFree(c, c.next);
    char* chunk = static_cast<char*>(::operator new(blocks * blockBytes));
    c.next = chunk;
    c.end = chunk + blocks * blockBytes;
}

// Out of line: the common case, a block off a list, then needs no registers saved.
[[gnu::noinline]] void* AllocateFromNewChunk(SizeClass& c, size_t blockBytes) {
    Grow(c, blockBytes, std::max<size_t>(1, kGrowthBytes / blockBytes));
    void* block = c.next;
    c.next += blockBytes;
    return block;
}
}  // namespace

void* ObjectStorage::Allocate(size_t bytes) {
    if (!kPooled || bytes > kLargestBlock) return ::operator new(bytes);
    const size_t blockBytes = BlockBytes(bytes);
    SizeClass& c = ClassOf(blockBytes);
    c.promised -= c.promised > 0;
    if (void* block = c.free) {
        c.free = *static_cast<void**>(block);
        --c.freeCount;
        return block;
    }
    if (c.next == c.end) return AllocateFromNewChunk(c, blockBytes);
    void* block = c.next;
    c.next += blockBytes;
    return block;
}

void ObjectStorage::Free(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (!kPooled || bytes > kLargestBlock) return ::operator delete(block);
    PushFree(ClassOf(BlockBytes(bytes)), block);
}

void ObjectStorage::Reserve(size_t bytes, size_t count) {
    if (!kPooled || bytes > kLargestBlock || count == 0) return;
    const size_t blockBytes = BlockBytes(bytes);
    SizeClass& c = ClassOf(blockBytes);
    c.promised += count;
    const size_t room = RoomIn(c, blockBytes);
    if (room < c.promised) Grow(c, blockBytes, c.promised - room);
}

size_t ObjectStorage::Room(size_t bytes) {
    if (!kPooled || bytes > kLargestBlock) return 0;
    const size_t blockBytes = BlockBytes(bytes);
    return RoomIn(ClassOf(blockBytes), blockBytes);
}

}  // namespace engine
