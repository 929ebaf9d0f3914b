#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class Tile;

/// The grid of tiles; cell (x, y) is element x + y × width. Owns its tiles.
class Arena
{
public:
    /// Both dimensions must be greater than 0; all cells start empty (null).
    Arena(long width, long height);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// Deletes the tile the cell holds and stores `tile` (now owned by the arena). A position
    /// outside the grid is reported and leaves the grid unchanged (the tile is deleted).
    void AddTile(long x, long y, Tile* tile);
    /// The tile of that cell; null outside the grid.
    Tile* GetTile(long x, long y) const
    {
        if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
            return nullptr;
        return itsTiles[x + y * long(itsWidth)];
    }
    /// x + y × width; a position outside the grid is reported to the player.
    long FindIndex(long x, long y) const;
    /// Takes the tile out of its cell without deleting it; the cell becomes empty (null).
    Tile* ReleaseTile(long x, long y);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }

    /// The gravity tiles of the grid in column order (each column from the top), each with
    /// its cell's column-order index x × height + y; kept up to date by AddTile and
    /// ReleaseTile, so that an update need not search the grid for them.
    const std::vector<std::pair<long, Tile*>>& GravityTiles() const { return itsGravityTiles; }
    /// The tiles whose timer does something (the kinds TileKind::animates marks: animations
    /// and redraws), in the same column order; every other tile's timer does nothing, so a
    /// tick need only visit these.
    const std::vector<std::pair<long, Tile*>>& AnimatedTiles() const { return itsAnimatedTiles; }

private:
    void ForgetListedTile(long x, long y);
    void NoteListedTile(long x, long y, Tile* tile);

    Tile** itsTiles;
    std::int16_t itsWidth;
    std::int16_t itsHeight;
    std::vector<std::pair<long, Tile*>> itsGravityTiles;
    std::vector<std::pair<long, Tile*>> itsAnimatedTiles;
};
