/*
 * Keeps a private arena of one tile or a pasted block and blends its tiles over the cells of
 * another arena's view. ShowTile, ShowRecord and ShowBlock build that arena, and Clear drops it.
 * The stored type, orientation and record describe what a single tile was built from, so that
 * repeating the same request costs nothing; a call that builds something else has to reset them.
 * Draw uses only the arena and takes cell sizes and positions from the view it is given.
 */
#include "shell/TileGhost.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/TDC.h"
#include "play/TileBlock.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include <algorithm>

// Defined here, where ArenaManager is a complete type: the unique_ptr needs that to delete it, and
// the header only declares the class.
TileGhost::TileGhost() = default;
TileGhost::~TileGhost() = default;

void TileGhost::Clear()
{
    pItsTiles.reset();
    itsType = itsOrientation = -1;
    itsRecord.clear();
}

int TileGhost::Width() const
{
    return pItsTiles ? pItsTiles->GetArena()->Width() : 0;
}

int TileGhost::Height() const
{
    return pItsTiles ? pItsTiles->GetArena()->Height() : 0;
}

void TileGhost::ShowTile(int type, int orientation, QV_Sound* sound)
{
    if (!TileKinds::Find(type))
    {
        Clear();
        return;
    }
    if (pItsTiles && type == itsType && orientation == itsOrientation)
        return;
    itsType = type;
    itsOrientation = orientation;
    // An old record left here would let ShowRecord take this tile for its own.
    itsRecord.clear();
    pItsTiles = std::make_unique<ArenaManager>(1, 1, sound, nullptr);
    pItsTiles->PlaceTile(TCoordLong(0, 0), type, false);
    Tile* t = pItsTiles->TileAt(0, 0);
    // Four turns at most, so that an orientation the tile never reports cannot loop for ever.
    for (int i = 0; i < 4 && t && t->CurrentOrientation() != orientation; ++i)
        t->RotateClockwise();
}

void TileGhost::ShowRecord(const std::string& record, QV_Sound* sound, int orientation)
{
    TileRecord r;
    if (record == itsRecord && orientation == itsOrientation && pItsTiles)
        return;
    // Cleared before the record is read, so a bad one leaves no ghost rather than the previous
    // picture.
    Clear();
    if (!TileRecordFromText(record, r) || !TileKinds::Find(r.type))
        return;
    pItsTiles = std::make_unique<ArenaManager>(1, 1, sound, nullptr);
    Tile* t = pItsTiles->NewTile(r.type);
    t->LoadThySelf(r);
    // Turned after loading, because the record brings an orientation of its own, which -1 keeps.
    for (int i = 0; i < 4 && orientation >= 0 && t->CurrentOrientation() != orientation; ++i)
        t->RotateClockwise();
    pItsTiles->AddTile(0, 0, t);
    itsRecord = record;
    itsOrientation = orientation;
}

void TileGhost::ShowBlock(const TileBlock& block, QV_Sound* sound)
{
    if (block.Width() <= 0 || block.Height() <= 0)
    {
        Clear();
        return;
    }
    itsType = itsOrientation = -1;
    itsRecord.clear();
    pItsTiles = std::make_unique<ArenaManager>(block.Width(), block.Height(), sound, nullptr);
    for (int x = 0; x < block.Width(); ++x)
        for (int y = 0; y < block.Height(); ++y)
        {
            // The block's text was read and checked by the clipboard's reader.
            TileRecord record;
            Tile* t = nullptr;
            if (TileRecordFromText(block.Cell(x, y), record) && TileKinds::Find(record.type))
                t = pItsTiles->NewTile(record.type);
            // An unreadable or unknown cell becomes an empty tile, which Draw skips.
            if (!t)
                t = pItsTiles->NewTile(kEmptyTile);
            else
                t->LoadThySelf(record);
            pItsTiles->AddTile(x, y, t);
        }
}

void TileGhost::Draw(TDC& dc, ArenaManager& view, TCoordLong at, const TRect& clip)
{
    TBitmap* surface = dc.Surface();
    if (!pItsTiles || !surface)
        return;
    const Arena* arena = view.GetArena();
    const TRect area = clip.Intersection(TRect(0, 0, surface->Width(), surface->Height()));
    const TPoint size = view.CalculateTilePixelDimensions();
    if (area.IsEmpty() || size.x < 2 || size.y < 2)
        return;
    // Only the cells in view are visited: a paste may be as large as the arena.
    const TCoordLong first = view.PixelToTileID(TPoint(area.left, area.top));
    const TCoordLong last = view.PixelToTileID(TPoint(area.right - 1, area.bottom - 1));
    // Bounds are in the ghost's own cells, with one spare cell round the view. With at.x = -2 and
    // first.x = 0 the candidates are 0, 1 and 2, so drawing starts at ghost column 2, over the
    // arena's column 0.
    const int x0 = std::max<int>({0, first.x - 1 - at.x, -at.x});
    const int y0 = std::max<int>({0, first.y - 1 - at.y, -at.y});
    // For a ghost wholly outside the grid the last column falls below the first and the loop does
    // not run.
    const int x1 = std::min<int>({Width() - 1, last.x + 1 - at.x, arena->Width() - 1 - at.x});
    const int y1 = std::min<int>({Height() - 1, last.y + 1 - at.y, arena->Height() - 1 - at.y});
    TBitmap picture(size.x, size.y);
    TMemoryDC pictureDC(dc);
    pictureDC.SelectObject(picture);
    for (int gx = x0; gx <= x1; ++gx)
        for (int gy = y0; gy <= y1; ++gy)
        {
            Tile* t = pItsTiles->TileAt(gx, gy);
            if (!t || t->Type() == kEmptyTile)
                continue;
            const TPoint corner = view.CalculateTilePixelPoint(at.x + gx, at.y + gy);
            const TRect cell(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
            const TRect shown = cell.Intersection(area);
            if (shown.IsEmpty())
                continue;
            // What lies there now, the tile's picture over it, then the two mixed.
            pictureDC.BitBlt(0, 0, size.x, size.y, dc, cell.left, cell.top, SRCCOPY);
            t->SetPixelRect(cell);
            t->LoadAndDrawImage(pictureDC, TPoint(0, 0));
            for (int y = shown.top; y < shown.bottom; ++y)
            {
                std::uint32_t* row = surface->Row(y);
                const std::uint32_t* over = picture.Row(y - cell.top);
                for (int x = shown.left; x < shown.right; ++x)
                {
                    const std::uint32_t a = over[x - cell.left], b = row[x];
                    std::uint32_t mixed = 0;
                    for (int shift = 0; shift <= 16; shift += 8)
                    {
                        const std::uint32_t ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
                        // With kOpacity 128, 200 over 100 gives (25600 + 12800) >> 8 = 150. Where
                        // the tile drew nothing both values are equal and the pixel's colour stays
                        // as it was.
                        mixed |= ((ca * kOpacity + cb * (256u - kOpacity)) >> 8) << shift;
                    }
                    row[x] = mixed;
                }
            }
        }
    pictureDC.RestoreBitmap();
    dc.Invalidate(area);
}
