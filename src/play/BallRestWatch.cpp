/*
 * Remembers where the ball was and counts the updates during which it stays there. Leaving the
 * tile, or drifting over kRestRadius on either axis, sets a new place and restarts the count.
 */
#include "play/BallRestWatch.h"

#include "arena/ArenaManager.h"
#include "ball/Ball.h"

#include <cmath>

bool BallRestWatch::Tick(const ArenaManager& arena)
{
    const Ball* ball = arena.GetBall();
    if (!arena.IsRunning() || !ball)
    {
        Forget();
        return false;
    }
    const TCoord& at = ball->Offset();
    bool moved = !itsWatching || !(ball->Tile() == itsTile) ||
                 std::fabs(at.x - itsPlace.x) > kRestRadius ||
                 std::fabs(at.y - itsPlace.y) > kRestRadius;
    if (moved)
    {
        itsWatching = true;
        itsTile = ball->Tile();
        itsPlace = at;
        itsUpdates = 0;
        itsReported = false;
        return false;
    }
    itsUpdates += arena.UpdatesPerTick();
    // One tick may add several updates, so the count can step past kRestUpdates without ever
    // equalling it.
    if (itsReported || itsUpdates < kRestUpdates)
        return false;
    itsReported = true;
    return true;
}

void BallRestWatch::Forget()
{
    itsWatching = false;
    itsUpdates = 0;
    itsReported = false;
}
