#pragma once

#include <cstdint>

/// One cell of an arena file: the type code, the tile's start orientation and rotation mode,
/// and the values of its kind. TileKind::file says how many of `reals` and whether `integer`
/// a kind stores, and what they are called; the others stay 0.
struct TileRecord
{
    std::int16_t type = 0;
    std::int16_t orientation = 0;
    std::int16_t rotationMode = 0;
    double reals[2] = {0.0, 0.0};
    std::int16_t integer = 0;
};
