#pragma once

#include "Quantizer.h"
#include "Raster.h"

#include <cstdint>
#include <vector>

/// Device-independent bitmap files, bottom-up rows, no compression.
class BmpFile
{
public:
    /// An 8-bit file with a 256-entry colour table (unused entries black).
    static std::vector<std::uint8_t> Indexed8(const IndexedPicture& picture);
    /// A 1-bit mask of the raster: white where it is transparent, black where opaque.
    static std::vector<std::uint8_t> Mask1(const Raster& raster);
    /// A 24-bit file of the raster's colours (for contact sheets).
    static std::vector<std::uint8_t> Rgb24(const Raster& raster);
};
