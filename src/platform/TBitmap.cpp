#include "platform/TBitmap.h"

#include <algorithm>

TBitmap::TBitmap(int width, int height)
    : itsWidth(std::max(width, 0)), itsHeight(std::max(height, 0)),
      itsPixels(std::size_t(itsWidth) * std::size_t(itsHeight), 0u)
{
}

void TBitmap::Fill(std::uint32_t rgb) { std::fill(itsPixels.begin(), itsPixels.end(), rgb); }
