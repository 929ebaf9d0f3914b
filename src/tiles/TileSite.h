#pragma once

#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"

class Ball;
class Stats;
class TDC;
class Tile;
class WormHoleTile;

/// What a tile sees of the arena it lies in: the ball, the run's statistics, its
/// neighbours, the arena's background and size in pixels, and the finish. The arena
/// manager implements it; a tile never reaches further up.
class TileSite
{
public:
    virtual ~TileSite() = default;

    /// The arena's ball (never null while tiles exist).
    Ball* GetBall() const { return pItsBall; }
    /// The run's statistics (never null while tiles exist).
    Stats* GetStats() const { return pItsStats; }

    /// The tile of cell (x, y); null outside the grid.
    virtual Tile* TileAt(long x, long y) const = 0;
    /// The whole arena's size in pixels.
    virtual TSize PixelSize() const = 0;
    /// Draws the part `rect` of the arena's background onto `dc`, shifted by `point`.
    virtual void DrawBackground(TDC& dc, TRect& rect, TPoint& point) = 0;
    /// The ball has come to rest in the finish tile.
    virtual void SuccessfulFinish() = 0;
    /// Timer ticks since the arena was made: the clock that continuous animations take
    /// their frame from.
    virtual long TickCount() const = 0;
    /// Asks for the Timer of `tile` (which lies in the arena) on every tick from the next
    /// one until it returns false: a tile starts its animation or a redraw with this.
    virtual void StartTicking(Tile* tile) = 0;
    /// The strength or the reach of a gravity tile has changed.
    virtual void GravityChanged() = 0;
    /// The picture of `tile` (which lies in the arena) has changed during a tick: the
    /// arena's next drawing pass draws it again, in the order the changes came, with the
    /// ball kept on top (`underBall`) or alone. A tile noted again is drawn once, in the
    /// place of its latest note.
    virtual void NoteRedraw(Tile* tile, bool underBall) = 0;

    /// The two ends of the arena's sequence of wormholes, which the wormholes keep linked
    /// among themselves (WormHoleTile); both null while the arena has none.
    struct WormHoles
    {
        WormHoleTile* first = nullptr;
        WormHoleTile* last = nullptr;
    };
    WormHoles& WormHoleSequence() { return itsWormHoles; }
    const WormHoles& WormHoleSequence() const { return itsWormHoles; }

protected:
    Ball* pItsBall = nullptr;
    Stats* pItsStats = nullptr;

private:
    WormHoles itsWormHoles;
};
