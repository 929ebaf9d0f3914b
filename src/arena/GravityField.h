#pragma once

#include "tiles/GravityTile.h"

#include <cstdint>
#include <utility>
#include <vector>

class Tile;

/// Which gravity tiles can reach the ball. The grid is cut into squares of 8 × 8 cells, and
/// each square lists, in column order, the gravity tiles whose reach touches it; every
/// other tile's reach ends farther from any point of the square than the rounding of a
/// distance could make up, so it cannot pull a ball there. An update asks for the square
/// the ball is in and pulls with those tiles only, in the order in which all of them would
/// pull. Each list holds the tiles' pulls (GravityTile::Pull) as they were when it was made:
/// it is made again on the first question after a gravity tile was placed, removed or had
/// its reach or strength changed.
class GravityField
{
public:
    /// The gravity tiles of the grid in column order, with their cells' column-order keys.
    using TileList = std::vector<std::pair<long, Tile*>>;

    static constexpr int kSquareCells = 8;

    /// The tiles are to be sorted again into squares before the next Near().
    void Invalidate()
    {
        itsValid = false;
        pItsLast = nullptr;
    }

    /// The pulls of the gravity tiles that may pull a ball at (x, y), whole offset units
    /// from the top left corner of a grid of width × height cells holding `tiles`, in
    /// column order. A ball outside the grid's squares gets every gravity tile's.
    const std::vector<GravityTile::Pull>& Near(std::int32_t x, std::int32_t y,
                                               const TileList& tiles, int width, int height)
    {
        // The ball mostly stays in the square of the update before.
        // The differences taken unsigned: one test for each side of the square's bounds.
        if (pItsLast && std::uint32_t(x) - std::uint32_t(itsLastX) < std::uint32_t(kSquareUnits) &&
            std::uint32_t(y) - std::uint32_t(itsLastY) < std::uint32_t(kSquareUnits))
            return *pItsLast;
        if (!itsValid)
            Build(tiles, width, height);
        if (x < 0 || y < 0 || x >= itsExtentX || y >= itsExtentY || itsSquares.empty())
            return itsAll;
        const std::int32_t column = x / kSquareUnits, row = y / kSquareUnits;
        itsLastX = column * kSquareUnits;
        itsLastY = row * kSquareUnits;
        pItsLast = &itsSquares[std::size_t(column) * std::size_t(itsRows) + std::size_t(row)];
        return *pItsLast;
    }

private:
    static constexpr std::int32_t kSquareUnits = kSquareCells * 10000;
    /// Squares listed at most, over all tiles; beyond, no square is made and every update
    /// gets every gravity tile (arenas that full of far-reaching gravity are pulled by
    /// most of them everywhere anyway).
    static constexpr std::size_t kMaxEntries = std::size_t(1) << 21;

    void Build(const TileList& tiles, int width, int height);

    bool itsValid = false;
    int itsColumns = 0;
    int itsRows = 0;
    std::int32_t itsExtentX = 0;
    std::int32_t itsExtentY = 0;
    /// The square last asked for (null: none since the last change): its list and the top
    /// left corner, in whole units.
    const std::vector<GravityTile::Pull>* pItsLast = nullptr;
    std::int32_t itsLastX = 0;
    std::int32_t itsLastY = 0;
    std::vector<GravityTile::Pull> itsAll;
    /// Column by column, each column's squares from the top.
    std::vector<std::vector<GravityTile::Pull>> itsSquares;
};
