#pragma once

#include "platform/TSize.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class TDib;
class TPalette;

/// How a bitmap made from a bitmap file holds its colours.
enum TBitmapFormat
{
    kColorBitmap,      ///< the file's colours
    kMonochromeBitmap, ///< black and white only: light colours white, dark ones black
};

/// A device-dependent bitmap: a 32-bit pixel buffer (0x00RRGGBB), row 0 at the top.
/// Masks are held the same way, as black (0x000000) and white (0xFFFFFF) pixels.
class TBitmap
{
public:
    /// A black bitmap of `width` × `height` pixels (negative sizes count as 0).
    TBitmap(int width, int height);
    TBitmap(TSize size) : TBitmap(size.cx, size.cy) {}
    /// The picture of `dib` mapped through `palette` (which may be null; on our 32-bit
    /// pixels the mapping keeps every colour).
    TBitmap(const TDib& dib, const TPalette* palette);
    /// The same, taking over the pixels of `dib` (no copy); `dib` is left 0 × 0.
    TBitmap(TDib&& dib, const TPalette* palette);
    /// The picture of `dib` in `format`. A monochrome bitmap compares colours, never
    /// colour-table indices, so a mask reads the same whichever order its table has.
    TBitmap(const TDib& dib, TBitmapFormat format);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    /// A bitmap moved from is 0 × 0.
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }
    TSize Size() const { return {itsWidth, itsHeight}; }

    /// Pixel at (x, y); the position must lie inside the bitmap.
    std::uint32_t Pixel(int x, int y) const { return Bits()[std::size_t(y) * itsWidth + x]; }
    void SetPixel(int x, int y, std::uint32_t rgb) { Bits()[std::size_t(y) * itsWidth + x] = rgb; }
    /// Start of row y.
    std::uint32_t* Row(int y) { return Bits() + std::size_t(y) * itsWidth; }
    const std::uint32_t* Row(int y) const { return Bits() + std::size_t(y) * itsWidth; }
    std::uint32_t* Bits() { return itsPixels.get(); }
    const std::uint32_t* Bits() const { return itsPixels.get(); }
    void Fill(std::uint32_t rgb);

private:
    struct Free
    {
        Free() : mapped(0) {}
        explicit Free(std::size_t length) : mapped(length) {}
        void operator()(std::uint32_t* p) const;
        /// The length of a block mapped from the system for the bitmap; 0 for one from calloc.
        std::size_t mapped;
    };
    /// Zeroed pixels for the bitmap's size. Taken with calloc: large blocks come zeroed from
    /// the system, so a picture about to be drawn over is not cleared first as well. A block
    /// of a window's size is mapped with its pages at once (a bitmap is drawn all over), which
    /// costs half as much as their first touches one page at a time.
    void Allocate();

    int itsWidth;
    int itsHeight;
    std::unique_ptr<std::uint32_t[], Free> itsPixels;
};
