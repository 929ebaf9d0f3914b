/*
 * Keeps the tiles of the grid and, beside them, sorted lists of the ones that need attention:
 * gravity tiles, clock-animated tiles and tiles waiting for ticks. The lists hold bare pointers
 * into the grid, so a cell's entries leave them whenever its tile is replaced or released.
 * StartTicking feeds the list that RunTimers works through and rebuilds. NoteRedraw collects notes
 * that TakeRedraws later turns into tiles to draw, with tickets telling current notes from
 * overtaken ones.
 */
#include "arena/Arena.h"

#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>
#include <iterator>

Arena::Arena(long width, long height) : itsWidth(0), itsHeight(0)
{
    if (!(width > 0 && height > 0))
        QV_ASSERT(0, "ARENA");
    itsWidth = std::int16_t(width);
    itsHeight = std::int16_t(height);
    itsTiles.resize(std::size_t(itsWidth) * std::size_t(itsHeight));
}

Arena::~Arena()
{
    // In the order they are kept, column by column.
    for (std::unique_ptr<Tile>& t : itsTiles)
        t.reset();
}

long Arena::FindIndex(long x, long y) const
{
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
        MessageBox(nullptr, "Illegal Tile Position specified in Arena::FindIndex", "Hey!", MB_OK);
    // Not the place in itsTiles, which Slot gives: in a grid 20 wide and 10 high, cell (3, 2) has
    // index 43 here but slot 32. A position outside the grid is reported and its index still
    // returned.
    return x + y * long(itsWidth);
}

void Arena::AddTile(long x, long y, Tile* tile)
{
    // Called for its report alone; the index is not used.
    FindIndex(x, y);
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
    {
        // The grid stays as it was; the tile has no place to live.
        delete tile;
        return;
    }
    std::unique_ptr<Tile>& cell = itsTiles[Slot(x, y)];
    if (cell)
        ForgetListedTile(x, y);
    // The old tile is destroyed while the cell is already null, so the new tile is not in the grid
    // until the old one has gone.
    cell.reset();
    cell.reset(tile);
    if (tile)
        NoteListedTile(x, y, tile);
}

Tile* Arena::ReleaseTile(long x, long y)
{
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
        return nullptr;
    Tile* t = itsTiles[Slot(x, y)].release();
    if (t)
        ForgetListedTile(x, y);
    return t;
}

namespace
{
using TileList = std::vector<std::pair<long, Tile*>>;

TileList::iterator Find(TileList& list, long key)
{
    // Gives the entry of `key` or, when there is none, the place where inserting it keeps the list
    // sorted.
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const auto& entry, long k) { return entry.first < k; });
}

/// Takes the entry of `key` out of the list; false when there was none.
bool Forget(TileList& list, long key)
{
    auto at = Find(list, key);
    if (at == list.end() || at->first != key)
        return false;
    list.erase(at);
    return true;
}

} // namespace

void Arena::ForgetListedTile(long x, long y)
{
    long key = x * itsHeight + y;
    if (Forget(itsGravityTiles, key))
        itsGravityField.Invalidate();
    Forget(itsClockTiles, key);
    Forget(itsTickingTiles, key);
}

void Arena::NoteListedTile(long x, long y, Tile* tile)
{
    NoteListedTile(x, y, tile, tile->Type());
}

void Arena::NoteListedTile(long x, long y, Tile* tile, int type)
{
    long key = x * itsHeight + y;
    if (type == kGravityTile)
    {
        // No search for a duplicate: AddTile has taken out the old tile's entry, and PlaceNew
        // takes only an empty cell.
        itsGravityTiles.insert(Find(itsGravityTiles, key), {key, tile});
        itsGravityField.Invalidate();
    }
    if (TileKinds::Of(type).clockAnimated)
        itsClockTiles.insert(Find(itsClockTiles, key), {key, tile});
}

void Arena::StartTicking(Tile* tile)
{
    TCoordLong at = tile->ArenaPosition();
    if (GetTile(at.x, at.y) != tile)
        return;
    long key = long(at.x) * itsHeight + at.y;
    auto place = Find(itsTickingTiles, key);
    if (place == itsTickingTiles.end() || place->first != key)
        itsTickingTiles.insert(place, {key, tile});
}

void Arena::NoteRedraw(Tile* tile, bool underBall)
{
    const TCoordLong at = tile->ArenaPosition();
    if (GetTile(at.x, at.y) != tile)
        return;
    // The newest ticket goes to both tile and note. A tile noted with 5 and then 8 carries 8, so
    // its note 5 no longer matches.
    const unsigned ticket = ++itsRedrawTickets;
    tile->RedrawTicket(ticket);
    // The note holds the cell, not the tile's pointer, so it can outlive the tile.
    itsRedrawNotes.push_back({std::int16_t(at.x), std::int16_t(at.y), underBall, ticket});
    // Undrawn notes of tiles noted again are dropped now and then, so that a run that is
    // drawn seldom keeps no more than a few notes a cell.
    if (itsRedrawNotes.size() > 2 * std::size_t(itsWidth) * std::size_t(itsHeight) + 64)
        DropOvertakenNotes();
}

void Arena::DropOvertakenNotes()
{
    std::erase_if(itsRedrawNotes,
                  [this](const RedrawNote& n)
                  {
                      const Tile* t = GetTile(n.x, n.y);
                      return !t || t->RedrawTicket() != n.ticket;
                  });
}

const std::vector<Arena::Redraw>& Arena::TakeRedraws()
{
    itsRedraws.clear();
    for (const RedrawNote& n : itsRedrawNotes)
        if (Tile* t = GetTile(n.x, n.y); t && t->RedrawTicket() == n.ticket)
            itsRedraws.push_back({t, n.underBall});
    itsRedrawNotes.clear();
    return itsRedraws;
}

void Arena::RunTimers(bool frameChanges)
{
    // A timer may ask for ticks again (for itself or, in principle, another tile): those
    // requests go into the emptied list and are merged with the tiles that carry on.
    if (itsTickingTiles.empty() && !frameChanges)
        return;
    TileList& due = itsDue;
    TileList& going = itsGoing;
    due.clear();
    going.clear();
    // Leaves itsTickingTiles empty, since `due` was just cleared; StartTicking can insert there
    // without disturbing the iterators below.
    due.swap(itsTickingTiles);
    const TileList none;
    const TileList& clock = frameChanges ? itsClockTiles : none;
    auto d = due.begin();
    auto c = clock.begin();
    while (d != due.end() || c != clock.end())
    {
        // Walks two sorted lists as one, `due` first on a tie: due keys 3 and 7 with clock keys 3
        // and 5 run 3, 5, 7.
        if (c == clock.end() || (d != due.end() && d->first <= c->first))
        {
            if (d->second->Timer())
                going.push_back(*d);
            if (c != clock.end() && c->first == d->first)
                ++c; // the same tile: its Timer has run
            ++d;
        }
        else
        {
            // The result is ignored: a clock tile stays listed for as long as it lies in the grid.
            c->second->Timer();
            ++c;
        }
    }
    if (itsTickingTiles.empty())
    {
        itsTickingTiles.swap(going);
        return;
    }
    due.clear();
    std::merge(going.begin(), going.end(), itsTickingTiles.begin(), itsTickingTiles.end(),
               std::back_inserter(due),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    // A tile that carries on and also asked again is there twice, side by side after the merge: 3,
    // 7 and 7, 9 give 3, 7, 7, 9, then 3, 7, 9.
    due.erase(std::unique(due.begin(), due.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              due.end());
    itsTickingTiles.swap(due);
}
