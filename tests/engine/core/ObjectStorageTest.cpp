/*
 * Checks the block pools through their visible effects: how much room is left and which address
 * comes back. The pools are shared by the whole process, so the tests compare changes against a
 * starting value and return each block they take, giving the size it was allocated with.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/ObjectStorage.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_WITHOUT_POOLS() GTEST_SKIP() << "the sanitizer's build gives each block to the general allocator"
#else
// Expands to a harmless expression, so the call still reads as a statement where the pools are in
// use.
#define SKIP_WITHOUT_POOLS() (void)0
#endif

TEST(ObjectStorage, ReservedRoomIsCountedForEveryKindThatSharesABlockSize) {
    SKIP_WITHOUT_POOLS();
    // 40 and 48 bytes take blocks of one size: each reservation adds its own room.
    ObjectStorage::Reserve(40, 300);
    ObjectStorage::Reserve(48, 200);
    const size_t room = ObjectStorage::Room(48);
    // At least 500, not exactly, since earlier use may have left more room.
    ASSERT_GE(room, 500u);
    std::set<void*> distinct;
    std::vector<void*> taken;
    for (int i = 0; i < 300; ++i) taken.push_back(ObjectStorage::Allocate(40));
    for (int i = 0; i < 200; ++i) taken.push_back(ObjectStorage::Allocate(48));
    distinct.insert(taken.begin(), taken.end());
    // A set drops duplicates, so equal sizes mean no block was handed out twice.
    EXPECT_EQ(distinct.size(), taken.size());
    EXPECT_EQ(ObjectStorage::Room(48), room - 500);  // nothing grew
    // The first 300 blocks were taken as 40 bytes and the rest as 48, and each is freed with its
    // own size.
    for (size_t i = 0; i < taken.size(); ++i) ObjectStorage::Free(taken[i], i < 300 ? 40 : 48);
    EXPECT_EQ(ObjectStorage::Room(48), room);
}

TEST(ObjectStorage, AFreedBlockServesTheNextOfItsSizeOnlyAndLargeOnesGoToTheGeneralAllocator) {
    SKIP_WITHOUT_POOLS();
    void* first = ObjectStorage::Allocate(200);
    ObjectStorage::Free(first, 200);
    void* other = ObjectStorage::Allocate(100);
    // The freed 200-byte block must not serve a 100-byte request, even though it would fit.
    EXPECT_NE(other, first);
    void* again = ObjectStorage::Allocate(200);
    EXPECT_EQ(again, first);
    ObjectStorage::Free(again, 200);
    ObjectStorage::Free(other, 100);

    // One byte over the limit: no room is kept for such sizes, and reserving them changes nothing.
    const size_t large = ObjectStorage::kLargestBlock + 1;
    EXPECT_EQ(ObjectStorage::Room(large), 0u);
    ObjectStorage::Reserve(large, 10);
    EXPECT_EQ(ObjectStorage::Room(large), 0u);
    ObjectStorage::Free(ObjectStorage::Allocate(large), large);
}

}  // namespace
