#include "platform/TBitmap.h"

#include "platform/TDib.h"

#include <algorithm>

TBitmap::TBitmap(int width, int height)
    : itsWidth(std::max(width, 0)), itsHeight(std::max(height, 0)),
      itsPixels(std::size_t(itsWidth) * std::size_t(itsHeight), 0u)
{
}

TBitmap::TBitmap(const TDib& dib, const TPalette*) : TBitmap(dib, kColorBitmap) {}

TBitmap::TBitmap(const TDib& dib, TBitmapFormat format) : TBitmap(dib.Width(), dib.Height())
{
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
            std::uint32_t luma =
                299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF);
            dst[x] = luma >= 128 * 1000 ? 0x00FFFFFFu : 0u;
        }
    }
}

void TBitmap::Fill(std::uint32_t rgb)
{
    std::fill(itsPixels.begin(), itsPixels.end(), rgb);
}
