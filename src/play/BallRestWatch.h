#pragma once

#include "ball/TCoord.h"
#include "ball/TCoordLong.h"

class ArenaManager;

/// Watches a run from outside, one timer tick at a time, for the ball coming to rest: the
/// run goes on, but the ball has stayed on one tile within kRestRadius offset units of one
/// point for kRestUpdates updates. A ball on a floor keeps rocking by a fraction of an
/// offset unit for ever; that counts as at rest. The run itself is not touched.
class BallRestWatch
{
public:
    /// Updates the ball must stay put: 100 are about 1.8 s of play (0.1 s in fast forward).
    static constexpr int kRestUpdates = 100;
    /// How far it may rock meanwhile, in offset units: half a hundredth of a tile.
    static constexpr double kRestRadius = 50.0;

    /// Looks at `arena` after one of its ticks; true on the tick at which the ball has been
    /// at rest for kRestUpdates updates (once for each rest).
    bool Tick(const ArenaManager& arena);
    /// Starts over, as for a new run.
    void Forget();

private:
    bool itsWatching = false;
    TCoordLong itsTile;
    TCoord itsPlace;
    int itsUpdates = 0;
    bool itsReported = false;
};
