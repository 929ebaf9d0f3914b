#pragma once

#include "tiles/GravityTile.h"

#include <cstdint>
#include <utility>
#include <vector>

class Tile;

/// Which gravity tiles can reach the ball. The grid is cut into squares of 1 × 1, 2 × 2,
/// 4 × 4 or 8 × 8 cells (the smallest whose lists stay small), and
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

    /// The largest squares, in cells on a side.
    static constexpr int kSquareCells = 8;
    /// The side of the squares now, in cells (once the lists are made).
    int SquareCells() const { return itsSquareUnits / 10000; }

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
        if (pItsLast &&
            std::uint32_t(x) - std::uint32_t(itsLastX) < std::uint32_t(itsSquareUnits) &&
            std::uint32_t(y) - std::uint32_t(itsLastY) < std::uint32_t(itsSquareUnits))
            return *pItsLast;
        if (!itsValid)
            Build(tiles, width, height);
        if (x < 0 || y < 0 || x >= itsExtentX || y >= itsExtentY || itsSquares.empty())
            return itsAll;
        const std::int32_t column = x / itsSquareUnits, row = y / itsSquareUnits;
        itsLastX = column * itsSquareUnits;
        itsLastY = row * itsSquareUnits;
        pItsLast = &itsSquares[std::size_t(column) * std::size_t(itsRows) + std::size_t(row)];
        return *pItsLast;
    }

private:
    /// Squares listed at most, over all tiles, with the largest squares; beyond, no square is
    /// made and every update gets every gravity tile (arenas that full of far-reaching
    /// gravity are pulled by most of them everywhere anyway).
    static constexpr std::size_t kMaxEntries = std::size_t(1) << 21;
    /// Squares and listings at most with smaller squares: smaller squares pass over more
    /// of the tiles that cannot reach the ball, while they cost little memory.
    static constexpr std::size_t kMaxSmallEntries = std::size_t(1) << 16;

    void Build(const TileList& tiles, int width, int height);

    bool itsValid = false;
    /// The side of a square in whole units.
    std::int32_t itsSquareUnits = kSquareCells * 10000;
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
