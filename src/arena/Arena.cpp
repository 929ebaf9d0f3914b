#include "arena/Arena.h"

#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <algorithm>

Arena::Arena(long width, long height) : itsTiles(nullptr), itsWidth(0), itsHeight(0)
{
    if (!(width > 0 && height > 0))
        QV_ASSERT(0, "ARENA", 15);
    itsWidth = std::int16_t(width);
    itsHeight = std::int16_t(height);
    itsTiles = new Tile*[std::size_t(itsWidth) * std::size_t(itsHeight)]();
}

Arena::~Arena()
{
    long n = long(itsWidth) * itsHeight;
    for (long i = 0; i < n; ++i)
        delete itsTiles[i];
    delete[] itsTiles;
}

long Arena::FindIndex(long x, long y) const
{
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
        MessageBox(nullptr, "Illegal Tile Position specified in Arena::FindIndex", "Hey!", MB_OK);
    return x + y * long(itsWidth);
}

void Arena::AddTile(long x, long y, Tile* tile)
{
    long index = FindIndex(x, y);
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
    {
        // The grid stays as it was; the tile has no place to live.
        delete tile;
        return;
    }
    if (itsTiles[index])
        ForgetListedTile(x, y);
    delete itsTiles[index];
    itsTiles[index] = tile;
    if (tile)
        NoteListedTile(x, y, tile);
}

Tile* Arena::ReleaseTile(long x, long y)
{
    if (x < 0 || x >= itsWidth || y < 0 || y >= itsHeight)
        return nullptr;
    Tile* t = itsTiles[x + y * long(itsWidth)];
    itsTiles[x + y * long(itsWidth)] = nullptr;
    if (t)
        ForgetListedTile(x, y);
    return t;
}

namespace
{
using TileList = std::vector<std::pair<long, Tile*>>;

TileList::iterator Find(TileList& list, long key)
{
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const auto& entry, long k) { return entry.first < k; });
}

void Forget(TileList& list, long key)
{
    auto at = Find(list, key);
    if (at != list.end() && at->first == key)
        list.erase(at);
}

} // namespace

void Arena::ForgetListedTile(long x, long y)
{
    long key = x * itsHeight + y;
    Forget(itsGravityTiles, key);
    Forget(itsAnimatedTiles, key);
}

void Arena::NoteListedTile(long x, long y, Tile* tile)
{
    long key = x * itsHeight + y;
    int type = tile->Type();
    if (type == kGravityTile)
        itsGravityTiles.insert(Find(itsGravityTiles, key), {key, tile});
    if (TileKinds::Of(type).animates)
        itsAnimatedTiles.insert(Find(itsAnimatedTiles, key), {key, tile});
}
