#pragma once

#include "Raster.h"

#include <cstdint>
#include <vector>

/// A picture with a colour table of at most 256 entries, as an 8-bit bitmap
/// file holds it. Entry 0 is black and is where every transparent pixel points.
struct IndexedPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette; ///< 0xRRGGBB, entry 0 black
    std::vector<std::uint8_t> indices;  ///< row 0 at the top
};

/// Reduces a raster to its own colour table by median cut, in integer
/// arithmetic only (the same table on every machine).
class Quantizer
{
public:
    /// The raster's opaque pixels get up to 255 colours of their own; transparent
    /// ones get entry 0. With `dither`, errors are diffused (Floyd–Steinberg), for
    /// smooth gradients.
    static IndexedPicture Quantize(const Raster& raster, bool dither);
};
