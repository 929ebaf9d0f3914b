#pragma once

#include "platform/TSize.h"

#include <cstdint>
#include <vector>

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
    /// The picture of `dib` in `format`. A monochrome bitmap compares colours, never
    /// colour-table indices, so a mask reads the same whichever order its table has.
    TBitmap(const TDib& dib, TBitmapFormat format);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }
    TSize Size() const { return {itsWidth, itsHeight}; }

    /// Pixel at (x, y); the position must lie inside the bitmap.
    std::uint32_t Pixel(int x, int y) const { return itsPixels[std::size_t(y) * itsWidth + x]; }
    void SetPixel(int x, int y, std::uint32_t rgb)
    {
        itsPixels[std::size_t(y) * itsWidth + x] = rgb;
    }
    /// Start of row y.
    std::uint32_t* Row(int y) { return itsPixels.data() + std::size_t(y) * itsWidth; }
    const std::uint32_t* Row(int y) const { return itsPixels.data() + std::size_t(y) * itsWidth; }
    std::uint32_t* Bits() { return itsPixels.data(); }
    const std::uint32_t* Bits() const { return itsPixels.data(); }
    void Fill(std::uint32_t rgb);

private:
    int itsWidth;
    int itsHeight;
    std::vector<std::uint32_t> itsPixels;
};
