#include "tiles/TileStore.h"

#include "platform/Assert.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

static_assert(sizeof(TileStore) % TileStore::kAlign == 0, "the tiles follow the store aligned");

namespace
{
/// The word before a tile: its store, or null.
TileStore*& StoreOf(void* tile)
{
    return *reinterpret_cast<TileStore**>(static_cast<char*>(tile) - TileStore::Room(0));
}
} // namespace

namespace
{
/// Stores of this size or more get pages of their own, in huge pages where the system
/// gives them: the tiles touch every page at once, and a fault on each small page costs
/// about four times as long as making the huge ones.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kMappedBytes = 2 * kHugePage;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif
} // namespace

TileStore* TileStore::New(std::size_t bytes, std::size_t tiles)
{
    const std::size_t whole = sizeof(TileStore) + bytes;
    if (whole >= kMappedBytes)
    {
        // Whole huge pages, from a boundary of one; what lies beyond them is given back.
        const std::size_t mapped = (whole + kHugePage - 1) / kHugePage * kHugePage;
        void* area = ::mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED)
            throw std::bad_alloc();
        char* first = static_cast<char*>(area);
        char* aligned = reinterpret_cast<char*>(
            (reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) & ~(kHugePage - 1));
        if (aligned > first)
            ::munmap(first, std::size_t(aligned - first));
        if (const std::size_t after = kHugePage - std::size_t(aligned - first))
            ::munmap(aligned + mapped, after);
        // Both are hints: without them the pages come one by one as they are touched.
        ::madvise(aligned, mapped, MADV_HUGEPAGE);
        ::madvise(aligned, mapped, MADV_POPULATE_WRITE);
        sgLive.fetch_add(1, std::memory_order_relaxed);
        return new (aligned) TileStore(bytes, tiles, mapped);
    }
    void* memory = std::malloc(whole);
    if (!memory)
        throw std::bad_alloc();
    sgLive.fetch_add(1, std::memory_order_relaxed);
    return new (memory) TileStore(bytes, tiles, 0);
}

void* TileStore::Take(std::size_t size)
{
    const std::size_t room = Room(size);
    QV_ASSERT(room <= itsLeft && itsTilesLeft > 0, "TILESTORE");
    char* at = Bytes() + itsUsed + Room(0);
    itsUsed += room;
    itsLeft -= room;
    --itsTilesLeft;
    StoreOf(at) = this;
    return at;
}

void TileStore::Release(std::size_t holds) noexcept
{
    // The last hold frees the store; the tiles' writes happen before it on any thread.
    if (itsHolds.fetch_sub(holds, std::memory_order_acq_rel) == holds)
    {
        const std::size_t mapped = itsMapped;
        sgLive.fetch_sub(1, std::memory_order_relaxed);
        this->~TileStore();
        if (mapped)
            ::munmap(this, mapped);
        else
            std::free(this);
    }
}

void* TileStore::Allocate(std::size_t size)
{
    void* memory = std::malloc(Room(size));
    if (!memory)
        throw std::bad_alloc();
    char* tile = static_cast<char*>(memory) + Room(0);
    StoreOf(tile) = nullptr;
    return tile;
}

void TileStore::Free(void* tile) noexcept
{
    if (!tile)
        return;
    if (TileStore* store = StoreOf(tile))
        store->Release(1);
    else
        std::free(static_cast<char*>(tile) - Room(0));
}
