#pragma once

#include "ball/TCoordLong.h"
#include "tiles/Tile.h"
#include "tiles/TileRecord.h"

#include <string>

class ArenaManager;
class ChallengeSession;

/// What a screen reader needs to know of one cell of the arena: where it is, what stands in
/// it and how, whether a challenge lets the player change it, whether the ball is in it.
struct CellFacts
{
    /// The cell as the arena counts it, from 0 at the top left.
    TCoordLong cell;
    /// The tile's type code and values as its file record has them, but with the orientation
    /// it shows now (a trough that turns after each pass has left its start orientation).
    TileRecord tile = TileRecord::Plain(kEmptyTile);
    /// The arena sides (bits 1 << side, 0 top … 3 left) a trough's channel opens on now.
    unsigned openSides = 0;
    /// The author of the challenge played fixed the cell (walls are fixed too).
    bool locked = false;
    bool ballHere = false;
};

/// The words a screen reader says for a cell of the arena, with the column and the row
/// counted from 1 as the player counts them: "column 4, row 3: elbow trough, turned right;
/// the ball is here". Every text goes through the translation catalog.
class CellDescription
{
public:
    /// The facts of `cell` in `manager`'s arena; `session` is the challenge played, or null.
    /// Reads the arena only. `cell` must lie in the arena.
    static CellFacts Of(ArenaManager& manager, TCoordLong cell, const ChallengeSession* session);
    /// The whole sentence: place, tile, "locked" and the ball.
    static std::string Text(const CellFacts& facts);
    /// The tile alone, its kind and its orientation or setting in words: "straight trough,
    /// across", "gravity tile, pulling, strength 16 %, range 18 tiles", "empty".
    static std::string Tile(const TileRecord& tile);
    /// Where a trough's channel leads, "open at the top and the right"; empty for a cell
    /// without one.
    static std::string Openings(unsigned openSides);
};
