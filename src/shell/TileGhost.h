#pragma once

#include "ball/TCoordLong.h"
#include "platform/TRect.h"

#include <memory>
#include <string>

class ArenaManager;
class QV_Sound;
class TDC;
class TileBlock;

/// A faint picture of tiles that are not in the arena: the tile a click would place under the
/// pointer, or the tiles of a paste where they would go. The tiles live in a small arena of
/// the ghost's own, so nothing of the arena shown changes (its wormholes' sequence, its start
/// tile), and are drawn over the view's cells at the view's size, half seen through.
class TileGhost
{
public:
    TileGhost();
    ~TileGhost();
    TileGhost(const TileGhost&) = delete;
    TileGhost& operator=(const TileGhost&) = delete;

    /// The ghost is one tile of `type` facing `orientation`; `sound` (not owned) is what its
    /// tile is made with (it plays nothing).
    void ShowTile(int type, int orientation, QV_Sound* sound);
    /// The ghost is one tile made from `record` (a cell of the arena file, checked), turned
    /// to face `orientation` (0–3; -1: as the record has it).
    void ShowRecord(const std::string& record, QV_Sound* sound, int orientation = -1);
    /// The ghost is the cells of `block`, those of the empty kind left out.
    void ShowBlock(const TileBlock& block, QV_Sound* sound);
    /// Shows nothing.
    void Clear();
    bool IsEmpty() const { return !pItsTiles; }
    /// The ghost's size in cells.
    int Width() const;
    int Height() const;

    /// Draws the ghost into `dc` with its top left cell over cell `at` of `view`'s grid, at
    /// the tile size of `view`, where it meets `clip` (view pixels) and lies inside the grid.
    void Draw(TDC& dc, ArenaManager& view, TCoordLong at, const TRect& clip);
    /// How much of a ghost tile's picture shows, in 256ths: the rest is what lies under it.
    static constexpr unsigned kOpacity = 128;

private:
    std::unique_ptr<ArenaManager> pItsTiles;
    /// The tile ShowTile made, so that the same one is not made again: -1 for none.
    int itsType = -1;
    int itsOrientation = -1;
    /// The record ShowRecord made its tile of, or empty.
    std::string itsRecord;
};
