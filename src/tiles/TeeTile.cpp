/*
 * Steers the ball through a T-shaped channel by choosing, on each update, between the bar's centre
 * line and the stem's.
 */
#include "tiles/TeeTile.h"

#include "ball/Ball.h"

#include <cmath>

namespace
{
const TroughTile::TroughShape kShape = {
    TroughTile::kOpenRight | TroughTile::kOpenBottom | TroughTile::kOpenLeft,
    TroughTile::WallReach::kAboveTheBar,
    true,
    "TeeTile",
    "TILETEE",
    285,
    118,
};
} // namespace

TeeTile::TeeTile(TileSite* arenaManager, QV_Sound* sound) : TroughTile(arenaManager, sound, kShape)
{
}

void TeeTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x = ball->OffsetX();
    bool crossedX = CrossedCentre(x, oldOffset.x);
    bool dropped = false;
    if (crossedX)
    {
        double d = ball->SpeedY() - old.y;
        // The change in y speed since the last update is the pull: 400 along the bar against 10
        // gives 40 and drops, 600 gives 60 and stays. No pull gives 51, which fails the test.
        double r = d != 0 ? std::fabs(ball->SpeedX()) / d : 51;
        if (0 <= r && r < 50)
        {
            PutOnCentreLine(ball, true);
            dropped = true;
        }
    }
    if (old.y == 0 && !dropped)
        PutOnCentreLine(ball, false);
    if (ball->OffsetY() != 5000)
        PutOnCentreLine(ball, true);
    // A ball that came up the stem past the bar is set back on it.
    if (old.y != 0 && ball->OffsetY() < 5000 && !dropped)
        PutOnCentreLine(ball, false);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}
