/*
 * Works out the tile side and scroll position of the arena view and hands them to the ArenaManager
 * as a side and an origin. The wanted side is what was asked for; Apply turns it into the side
 * shown, where 0 means the grid fits the view. Zooming, fitting and scrolling all end in Apply,
 * which clips the scroll and tells whether the manager's layout changed. Bar reads what the last
 * Apply stored, so it must come after it.
 */
#include "shell/ArenaZoom.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSides[] = {2,   3,   4,   5,   6,
                          8,   10,  12,  14,  16,
                          20,  24,  28,  32,  40,
                          48,  56,  64,  80,  96,
                          112, 128, 160, 192, ArenaZoom::kLargestSide};
} // namespace

std::span<const int> ArenaZoom::Sides()
{
    return kSides;
}

void ArenaZoom::SetWanted(int side)
{
    if (side <= 0)
    {
        itsWanted = 0;
        return;
    }
    // The nearest side of the table, the smaller one of two as near.
    int best = kSides[0];
    // The table ascends and the comparison is strict, so 7 becomes 6 rather than 8, and 300
    // becomes 240.
    for (int s : kSides)
        if (std::abs(s - side) < std::abs(best - side))
            best = s;
    itsWanted = best;
}

int ArenaZoom::FitSide(const ArenaManager& manager, TSize client)
{
    const Arena* arena = manager.GetArena();
    const int across = client.cx / arena->Width();
    const int down = client.cy / arena->Height();
    // The tighter axis decides: 640 × 480 pixels for 20 × 20 cells give 32 and 24, so 24. The
    // arena must have at least one column and one row.
    return std::max(1, std::min(across, down));
}

bool ArenaZoom::Apply(ArenaManager& manager, TSize client)
{
    const Arena* arena = manager.GetArena();
    itsClient = client;
    // itsWanted is left alone when the fitted grid already reaches it, so the zoom comes back once
    // the view shrinks enough.
    itsSide = itsWanted > FitSide(manager, client) ? itsWanted : 0;
    if (itsSide == 0)
    {
        itsScroll = TPoint(0, 0);
        itsExtent = TSize(0, 0);
        if (manager.ZoomSide() == 0)
            return false;
        manager.SetZoom(0, TPoint(0, 0));
        return true;
    }
    itsExtent = TSize(arena->Width() * itsSide, arena->Height() * itsSide);
    // On each axis the grid either scrolls, kept inside the view, or is centred in it.
    auto place = [](int extent, int view, int& scroll)
    {
        if (extent <= view)
        {
            scroll = 0;
            return (view - extent) / 2;
        }
        // A grid of 1280 pixels in a view of 800 scrolls from 0 to 480; a scroll of 500 becomes
        // 480 and the origin -480.
        scroll = std::clamp(scroll, 0, extent - view);
        return -scroll;
    };
    const TPoint origin(place(itsExtent.cx, client.cx, itsScroll.x),
                        place(itsExtent.cy, client.cy, itsScroll.y));
    // Compared with what the manager holds, not with our own last values, so a manager not yet
    // laid out this way still gets the layout.
    if (manager.ZoomSide() == itsSide && manager.ArenaOrigin() == origin)
        return false;
    manager.SetZoom(itsSide, origin);
    return true;
}

bool ArenaZoom::ZoomTo(ArenaManager& manager, TSize client, int wanted, TPoint anchor)
{
    // The grid point under the anchor, in cells, before and after.
    const Arena* arena = manager.GetArena();
    // The cell size is measured from the layout on screen, since fitted cells need not be square
    // or a whole number of pixels.
    const TPoint origin = manager.CalculateTilePixelPoint(0, 0);
    const TPoint far = manager.CalculateTilePixelPoint(arena->Width(), arena->Height());
    const double cellX = double(far.x - origin.x) / arena->Width();
    const double cellY = double(far.y - origin.y) / arena->Height();
    const double gx = (anchor.x - origin.x) / (cellX > 0 ? cellX : 1.0);
    const double gy = (anchor.y - origin.y) / (cellY > 0 ? cellY : 1.0);
    itsWanted = wanted;
    const int side = itsWanted > FitSide(manager, client) ? itsWanted : 0;
    // With the anchor at 200, the origin at 0 and cells of 20, gx is 10; at side 40 the scroll is
    // 10 * 40 - 200 = 200, which leaves that point at pixel 200. Apply may still clip this near
    // the grid's edges.
    if (side > 0)
        itsScroll =
            TPoint(int(std::lround(gx * side - anchor.x)), int(std::lround(gy * side - anchor.y)));
    const int before = itsSide;
    const bool changed = Apply(manager, client);
    return changed || before != itsSide;
}

bool ArenaZoom::ZoomIn(ArenaManager& manager, TSize client, TPoint anchor)
{
    const int now = itsSide > 0 ? itsSide : FitSide(manager, client);
    for (int s : kSides)
        if (s > now)
            return ZoomTo(manager, client, s, anchor);
    return false;
}

bool ArenaZoom::ZoomOut(ArenaManager& manager, TSize client, TPoint anchor)
{
    if (itsSide == 0)
    {
        itsWanted = 0;
        return false;
    }
    int smaller = 0;
    for (int s : kSides)
        if (s < itsSide)
            smaller = s;
    // A step that would not exceed the fitted side goes to the fitted grid: from 28 with a fit of
    // 24, the next side is 24, so 0 is asked for.
    return ZoomTo(manager, client, smaller > FitSide(manager, client) ? smaller : 0, anchor);
}

bool ArenaZoom::Fit(ArenaManager& manager, TSize client)
{
    itsWanted = 0;
    return Apply(manager, client);
}

bool ArenaZoom::ScrollTo(ArenaManager& manager, TSize client, TPoint scroll)
{
    if (itsSide == 0)
        return false;
    itsScroll = scroll;
    return Apply(manager, client);
}

bool ArenaZoom::ScrollBy(ArenaManager& manager, TSize client, TPoint delta)
{
    return ScrollTo(manager, client, TPoint(itsScroll.x + delta.x, itsScroll.y + delta.y));
}

bool ArenaZoom::ShowCell(ArenaManager& manager, TSize client, TCoordLong cell)
{
    if (itsSide == 0)
        return false;
    TPoint scroll = itsScroll;
    auto follow = [this](int at, int view, int& pos)
    {
        const int left = at * itsSide, right = left + itsSide;
        // A neighbouring cell is shown too if the view has room for three tiles. At side 40 in a
        // view of 400 from 0, cell 12 ends at 520, so the scroll becomes 520 - 400 + 40 = 160.
        // Past the outermost cells Apply clips the margin away.
        if (left < pos)
            pos = left - (view >= 3 * itsSide ? itsSide : 0);
        else if (right > pos + view)
            pos = right - view + (view >= 3 * itsSide ? itsSide : 0);
    };
    follow(cell.x, client.cx, scroll.x);
    follow(cell.y, client.cy, scroll.y);
    if (scroll == itsScroll)
        return false;
    return ScrollTo(manager, client, scroll);
}

TScrollBar ArenaZoom::Bar(int bar) const
{
    TScrollBar b;
    if (itsSide == 0)
        return b;
    b.shown = true;
    b.range = bar == SB_VERT ? itsExtent.cy : itsExtent.cx;
    b.page = bar == SB_VERT ? itsClient.cy : itsClient.cx;
    b.pos = bar == SB_VERT ? itsScroll.y : itsScroll.x;
    // An axis on which the grid is smaller than the view gets a range of one page, leaving nothing
    // to scroll.
    if (b.range < b.page)
        b.range = b.page;
    return b;
}
