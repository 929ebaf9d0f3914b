#include "arena/EmptyCellGrid.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "platform/TDC.h"
#include "tiles/Tile.h"

#include <algorithm>

std::uint32_t EmptyCellGrid::Lighten(std::uint32_t rgb)
{
    // A fifth of the way to white on each channel: seen on the floor, gone under a tile.
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const std::uint32_t c = (rgb >> shift) & 0xFFu;
        out |= (c + (255u - c) / 5u) << shift;
    }
    return out;
}

void EmptyCellGrid::Draw(ArenaManager& manager, TDC& dc, const TRect& rect, TPoint point)
{
    TBitmap* surface = dc.Surface();
    if (!surface)
        return;
    const TPoint tile = manager.CalculateTilePixelDimensions();
    if (tile.x < kSmallestTile || tile.y < kSmallestTile)
        return;
    const TRect clip = rect.Intersection(TRect(0, 0, surface->Width(), surface->Height()));
    if (clip.IsEmpty())
        return;
    // The part of the view the context shows, and the cells that reach into it (stretched
    // tiles overlap their neighbours by a pixel: one cell more on each side).
    const TRect view(clip.left - point.x, clip.top - point.y, clip.right - point.x,
                     clip.bottom - point.y);
    const Arena* arena = manager.GetArena();
    const TCoordLong first = manager.PixelToTileID(TPoint(view.left, view.top));
    const TCoordLong last = manager.PixelToTileID(TPoint(view.right - 1, view.bottom - 1));
    const int x0 = std::max<int>(0, first.x - 1), y0 = std::max<int>(0, first.y - 1);
    const int x1 = std::min<int>(arena->Width() - 1, last.x + 1);
    const int y1 = std::min<int>(arena->Height() - 1, last.y + 1);
    auto put = [&](int x, int y)
    {
        if (x >= view.left && x < view.right && y >= view.top && y < view.bottom)
        {
            std::uint32_t& p = surface->Row(y + point.y)[x + point.x];
            p = Lighten(p);
        }
    };
    auto empty = [&](int x, int y)
    {
        Tile* t = manager.TileAt(x, y);
        return t && t->Type() == kEmptyTile;
    };
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy)
        {
            if (!empty(cx, cy))
                continue;
            const TRect r = manager.TileRect(cx, cy);
            if (!r.Touches(view))
                continue;
            // Each cell draws its top and left edge; its right and bottom edge too where no
            // empty cell beside it draws the line, so every empty cell is framed once.
            const bool right = !empty(cx + 1, cy), bottom = !empty(cx, cy + 1);
            for (int x = r.left; x < r.right; ++x)
                put(x, r.top);
            for (int y = r.top + 1; y < r.bottom; ++y)
            {
                put(r.left, y);
                if (right)
                    put(r.right - 1, y);
            }
            if (bottom)
                for (int x = r.left + 1; x < r.right - (right ? 1 : 0); ++x)
                    put(x, r.bottom - 1);
        }
    dc.Invalidate(clip);
}
