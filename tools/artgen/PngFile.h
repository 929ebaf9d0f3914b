#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

/// PNG files with an alpha channel, written with stored (uncompressed) deflate
/// blocks so that no compression library is needed.
class PngFile
{
public:
    /// An 8-bit RGBA file of the raster; its alpha becomes the PNG's alpha.
    static std::vector<std::uint8_t> Rgba(const Raster& raster);
};
