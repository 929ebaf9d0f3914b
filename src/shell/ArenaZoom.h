#pragma once

#include "ball/TCoordLong.h"
#include "platform/TPoint.h"
#include "platform/TSize.h"
#include "platform/TWindow.h"

#include <span>

class ArenaManager;

/// How large the view shows the arena's tiles and which part of the grid it shows. At first
/// the grid fits the view; zoomed in, the tiles are square and of one of a table of sides,
/// and the view shows a part of the grid, which scrolls. Zooming keeps the point under the
/// pointer (or the cursor) where it is. Only the layout of the view changes: the tiles'
/// pictures are drawn at the side shown, and nothing of the arena changes.
class ArenaZoom
{
public:
    /// The sides a zoomed tile may have, in pixels, smallest first.
    static std::span<const int> Sides();
    /// The largest side: the tile pictures are drawn for up to about 250 pixels.
    static constexpr int kLargestSide = 240;

    /// The tile side the player asked for, 0 to fit the view. A side that the fitted grid
    /// already reaches shows the fitted grid.
    int Wanted() const { return itsWanted; }
    /// A side outside the table is taken as the nearest side of it; 0 or less fits.
    void SetWanted(int side);
    /// The side of the tiles shown now, 0 while the grid fits the view.
    int Side() const { return itsSide; }
    /// The grid pixel at the view's top-left corner while zoomed.
    TPoint Scroll() const { return itsScroll; }

    /// The side of square tiles that fit `client` pixels (at least 1).
    static int FitSide(const ArenaManager& manager, TSize client);

    /// Lays the grid of `manager` out over a view of `client` pixels as the zoom asks: zoomed
    /// when the wanted side is larger than the side that fits, the scroll position kept
    /// inside the grid and a grid smaller than the view centred on that axis. True when the
    /// layout changed (the view is then to be painted again).
    bool Apply(ArenaManager& manager, TSize client);
    /// A side larger or smaller from the table, or the fitted grid, the point `anchor` of the
    /// view keeping its place over the grid. False when nothing changed.
    bool ZoomIn(ArenaManager& manager, TSize client, TPoint anchor);
    bool ZoomOut(ArenaManager& manager, TSize client, TPoint anchor);
    bool Fit(ArenaManager& manager, TSize client);
    /// Shows the grid from grid pixel `scroll` on (clipped to the grid).
    bool ScrollTo(ArenaManager& manager, TSize client, TPoint scroll);
    bool ScrollBy(ArenaManager& manager, TSize client, TPoint delta);
    /// Scrolls, while zoomed, so that `cell` is in view with a cell beside it where there is
    /// one. False when it was in view.
    bool ShowCell(ArenaManager& manager, TSize client, TCoordLong cell);
    /// The scroll bar of `bar` (SB_HORZ, SB_VERT) for the layout last applied: shown while
    /// zoomed, its range the grid's pixels.
    TScrollBar Bar(int bar) const;

private:
    /// Sets the wanted side and lays out with `anchor` kept in place.
    bool ZoomTo(ArenaManager& manager, TSize client, int wanted, TPoint anchor);

    int itsWanted = 0;
    int itsSide = 0;
    TPoint itsScroll;
    TSize itsExtent; ///< the grid's pixels while zoomed
    TSize itsClient;
};
