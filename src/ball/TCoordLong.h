#pragma once

#include <cstdint>

/// A pair of 32-bit integers: a tile of the arena (column, row).
struct TCoordLong
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr TCoordLong() = default;
    constexpr TCoordLong(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    /// Turns the pair by a multiple of 90 degrees, as TCoord::Rotate does.
    void Rotate(int degrees);

    constexpr bool operator==(const TCoordLong&) const = default;
};
