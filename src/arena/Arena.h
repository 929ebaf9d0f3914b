#pragma once

#include "arena/GravityField.h"
#include "platform/Assert.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GravityTile;
class TDC;
class Tile;

/// The grid of tiles; cell (x, y) has the index x + y × width (FindIndex). Owns its tiles,
/// which it keeps column by column, the order in which the file holds them and everything
/// that visits every cell walks them.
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
    /// Puts `tile`, whose Type() is `type`, into the empty cell (x, y) of the grid, as
    /// AddTile does (a reader filling a new grid in order knows both).
    void PlaceNew(long x, long y, Tile* tile, int type)
    {
        std::unique_ptr<Tile>& cell = itsTiles[Slot(x, y)];
        QV_ASSERT(!cell && tile && x >= 0 && x < itsWidth && y >= 0 && y < itsHeight, "ARENA");
        cell.reset(tile);
        NoteListedTile(x, y, tile, type);
    }
    /// The tile of that cell; null outside the grid.
    Tile* GetTile(long x, long y) const
    {
        // Taken unsigned, a negative position is beyond the grid too.
        if (static_cast<unsigned long>(x) >= static_cast<unsigned long>(itsWidth) ||
            static_cast<unsigned long>(y) >= static_cast<unsigned long>(itsHeight))
            return nullptr;
        return itsTiles[Slot(x, y)].get();
    }
    /// x + y × width; a position outside the grid is reported to the player.
    long FindIndex(long x, long y) const;
    /// Takes the tile out of its cell without deleting it; the cell becomes empty (null).
    Tile* ReleaseTile(long x, long y);

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }

    /// Tiles with their cells' column-order keys x × height + y, sorted by key.
    using TileList = std::vector<std::pair<long, Tile*>>;

    /// The gravity tiles of the grid in column order (each column from the top), each with
    /// its cell's column-order key; kept up to date by AddTile and ReleaseTile, so that an
    /// update need not search the grid for them.
    const TileList& GravityTiles() const { return itsGravityTiles; }
    /// The pulls of the gravity tiles that may pull a ball at (x, y), in whole offset units
    /// from the top left corner of the grid, in column order (GravityField); the others
    /// cannot.
    const std::vector<GravityTile::Pull>& GravityTilesNear(std::int32_t x, std::int32_t y)
    {
        return itsGravityField.Near(x, y, itsGravityTiles, itsWidth, itsHeight);
    }
    /// A gravity tile's reach has changed.
    void GravityChanged() { itsGravityField.Invalidate(); }

    /// The tiles of kinds animated by the clock (TileKind::clockAnimated), in column order.
    const TileList& ClockTiles() const { return itsClockTiles; }
    /// The tiles that asked for timer ticks and have not finished, in column order.
    const TileList& TickingTiles() const { return itsTickingTiles; }
    /// Lists `tile` for timer ticks (see TileSite::StartTicking); a tile that does not lie
    /// in this grid is not listed.
    void StartTicking(Tile* tile);
    /// One timer tick: the Timer of every listed tile, in column order, a tile leaving the
    /// list when its Timer returns false; with `frameChanges`, among them the Timer of
    /// every tile animated by the clock.
    void RunTimers(bool frameChanges);

    /// A tile whose picture has changed and is to be drawn again (TileSite::NoteRedraw).
    struct Redraw
    {
        Tile* tile;
        bool underBall;
    };
    /// Notes that `tile` is to be drawn again; a tile that does not lie in this grid is not
    /// noted.
    void NoteRedraw(Tile* tile, bool underBall);
    /// The tiles noted since the last call that still lie in the grid, each once, in the
    /// order of its latest note; the notes are forgotten. The list lives until the next call.
    const std::vector<Redraw>& TakeRedraws();

private:
    /// Where the tile of (x, y), a cell of the grid, is kept.
    std::size_t Slot(long x, long y) const { return std::size_t(x * long(itsHeight) + y); }
    void ForgetListedTile(long x, long y);
    void NoteListedTile(long x, long y, Tile* tile);
    void NoteListedTile(long x, long y, Tile* tile, int type);

    std::vector<std::unique_ptr<Tile>> itsTiles;
    std::int16_t itsWidth;
    std::int16_t itsHeight;
    TileList itsGravityTiles;
    TileList itsClockTiles;
    TileList itsTickingTiles;
    /// Room for RunTimers, kept from tick to tick.
    TileList itsDue;
    TileList itsGoing;
    /// The redraws noted, in order; a note whose ticket is no longer its tile's has been
    /// overtaken by a later one (or its tile replaced).
    struct RedrawNote
    {
        std::int16_t x;
        std::int16_t y;
        bool underBall;
        unsigned ticket;
    };
    std::vector<RedrawNote> itsRedrawNotes;
    unsigned itsRedrawTickets = 0;
    std::vector<Redraw> itsRedraws;
    /// Drops the notes that have been overtaken.
    void DropOvertakenNotes();
    GravityField itsGravityField;
};
