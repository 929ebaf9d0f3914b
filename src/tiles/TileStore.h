#pragma once

#include <atomic>
#include <cstddef>

/// One block of memory for many tiles made together (the cells of an arena file as it is
/// read), so that making them costs no allocation each and letting them go no free each.
/// Every tile's memory, stored or not, begins with a word that names its store (null for a
/// tile of its own allocation, Tile::operator new); Tile::operator delete reads it. A store
/// lives while its maker holds it or any of its tiles lives: the last one out frees it, on
/// whatever thread that happens.
///
/// Under AddressSanitizer tiles are never stored together (Enabled is false), so that the
/// sanitizer sees each tile's memory on its own.
class TileStore
{
public:
    /// Whether tiles are stored together in this build.
    static constexpr bool Enabled()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }

    /// The room a tile of `size` bytes takes in a store: its size and the word before it,
    /// rounded up to whole words.
    static constexpr std::size_t Room(std::size_t size)
    {
        return kHeader + (size + kAlign - 1) / kAlign * kAlign;
    }

    /// A new store for at most `tiles` tiles of `bytes` in all (a sum of Room), held by the
    /// caller until Done.
    static TileStore* New(std::size_t bytes, std::size_t tiles);
    /// Memory for a tile of `size` bytes, aligned for any tile, whose store is this one; the
    /// store must have that room left. Construct the tile there at once.
    void* Take(std::size_t size);
    /// The maker lets go of the store: it goes when its last tile does (at once if none was
    /// taken).
    void Done()
    {
        Release(itsTilesLeft + 1);
    }

    /// How many stores there are now, in the whole process.
    static std::size_t Live()
    {
        return sgLive.load(std::memory_order_relaxed);
    }

    /// The memory of a tile of `size` bytes allocated on its own, with its word (null).
    static void* Allocate(std::size_t size);
    /// Frees the memory of a tile, `tile` being what Allocate or Take gave.
    static void Free(void* tile) noexcept;

    TileStore(const TileStore&) = delete;
    TileStore& operator=(const TileStore&) = delete;

public:
    /// Every tile class is aligned to at most this (TileKinds checks).
    static constexpr std::size_t kAlign = 8;
    static constexpr std::size_t kHeader = kAlign;

    TileStore(std::size_t bytes, std::size_t tiles, std::size_t mapped)
        : itsHolds(tiles + 1), itsTilesLeft(tiles), itsLeft(bytes), itsMapped(mapped)
    {
    }
    void Release(std::size_t holds) noexcept;

    /// The maker's hold and one for every tile, taken and not yet freed or not yet taken:
    /// taking a tile needs no atomic step, and no tile freed before Done can free the store.
    static inline std::atomic<std::size_t> sgLive{0};
    std::atomic<std::size_t> itsHolds;
    std::size_t itsTilesLeft;
    std::size_t itsUsed = 0;
    std::size_t itsLeft;
    /// The bytes of the store's own pages; 0 when it came from malloc.
    std::size_t itsMapped;
    char* Bytes()
    {
        return reinterpret_cast<char*>(this + 1);
    }
};
