/*
 * Owns a block of 32-bit pixels and makes bitmaps from a size, another bitmap or a TDib. The size
 * is set first, then Allocate gets a zeroed block for it, and the deleter stored with the pointer
 * knows how to release it. Copying allocates anew; moving hands over block and deleter and leaves
 * the source 0 × 0.
 */
#include "platform/TBitmap.h"

#include "platform/Assert.h"
#include "platform/TDib.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

TBitmap::TBitmap(int width, int height)
    : itsWidth(std::max(width, 0)), itsHeight(std::max(height, 0))
{
    Allocate();
}

namespace
{
/// Bitmaps of at least this many bytes are mapped from the system with their pages.
constexpr std::size_t kMappedBytes = std::size_t(1) << 20;
} // namespace

void TBitmap::Free::operator()(std::uint32_t* p) const
{
    // munmap needs the length of the mapping, so a nonzero `mapped` both marks such a block and
    // gives its size in bytes.
    if (mapped)
        ::munmap(p, mapped);
    else
        std::free(p);
}

void TBitmap::Allocate()
{
    const std::size_t n = std::size_t(itsWidth) * std::size_t(itsHeight);
    // A 512 × 512 bitmap takes exactly 1048576 bytes and is mapped; 512 × 511 goes to calloc. Both
    // ways give zeroed pixels, and a bitmap without pixels keeps a null pointer.
    if (n * sizeof(std::uint32_t) >= kMappedBytes)
    {
        const std::size_t bytes = n * sizeof(std::uint32_t);
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        itsPixels =
            std::unique_ptr<std::uint32_t[], Free>(static_cast<std::uint32_t*>(block), Free(bytes));
        return;
    }
    itsPixels = std::unique_ptr<std::uint32_t[], Free>(
        n ? static_cast<std::uint32_t*>(std::calloc(n, sizeof(std::uint32_t))) : nullptr, Free());
    if (n && !itsPixels)
        throw std::bad_alloc();
}

TBitmap::TBitmap(const TBitmap& other) : itsWidth(other.itsWidth), itsHeight(other.itsHeight)
{
    Allocate();
    if (itsPixels)
        std::copy(other.Bits(), other.Bits() + std::size_t(itsWidth) * itsHeight, Bits());
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    // The copy is complete before the move assignment touches this bitmap, so a failed allocation
    // leaves it unchanged.
    if (this != &other)
        *this = TBitmap(other);
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : itsWidth(other.itsWidth), itsHeight(other.itsHeight), itsPixels(std::move(other.itsPixels))
{
    other.itsWidth = other.itsHeight = 0;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this == &other)
        return *this;
    itsWidth = other.itsWidth;
    itsHeight = other.itsHeight;
    // Frees the old block with its own deleter, then takes over the other's deleter too, which
    // must stay with its block.
    itsPixels = std::move(other.itsPixels);
    other.itsWidth = other.itsHeight = 0;
    return *this;
}

TBitmap::TBitmap(const TDib& dib, const TPalette*) : TBitmap(dib, kColorBitmap) {}

TBitmap::TBitmap(TDib&& dib, const TPalette*) : TBitmap(0, 0)
{
    QV_ASSERT(dib.HasPixels(), "TBITMAP");
    *this = dib.TakePixels();
}

TBitmap::TBitmap(const TDib& dib, TBitmapFormat format) : TBitmap(dib.Width(), dib.Height())
{
    QV_ASSERT(dib.HasPixels(), "TBITMAP");
    for (int y = 0; y < itsHeight; ++y)
    {
        const std::uint32_t* src = dib.Row(y);
        std::uint32_t* dst = Row(y);
        if (format == kColorBitmap)
        {
            std::copy(src, src + itsWidth, dst);
            continue;
        }
        for (int x = 0; x < itsWidth; ++x)
        {
            std::uint32_t c = src[x];
            // The weights add up to 1000, hence the scaled threshold: pure green gives 587 × 255 =
            // 149685 and turns white, pure red gives 76245 and turns black.
            std::uint32_t luma =
                299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF);
            dst[x] = luma >= 128 * 1000 ? 0x00FFFFFFu : 0u;
        }
    }
}

void TBitmap::Fill(std::uint32_t rgb)
{
    std::fill(Bits(), Bits() + std::size_t(itsWidth) * itsHeight, rgb);
}
