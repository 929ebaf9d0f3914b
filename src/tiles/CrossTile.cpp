/*
 * Settles which of two crossing channels the ball follows. Each update compares its offset and
 * speed with the old ones, switches channel if a centre line was crossed slowly enough, otherwise
 * holds the ball on its line, and applies friction last.
 */
#include "tiles/CrossTile.h"

#include "ball/Ball.h"

#include <cmath>

namespace
{
const TroughTile::TroughShape kShape = {
    TroughTile::kOpenAll,
    TroughTile::WallReach::kTrueQuadrants,
    false,
    "CrossTile",
    "TILECROS",
    317,
    118,
};
} // namespace

CrossTile::CrossTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound, kShape)
{
}

void CrossTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x = ball->OffsetX();
    const double y = ball->OffsetY();
    bool crossedX = CrossedCentre(x, oldOffset.x);
    bool crossedY = CrossedCentre(y, oldOffset.y);
    const double dvx = ball->SpeedX() - old.x;
    const double dvy = ball->SpeedY() - old.y;
    // Crossing a centre line, the ball turns into the other channel when its speed along
    // its own is small against the pull across it.
    auto turns = [](bool crossed, double speed, double pull)
    {
        // No pull gives 51, which fails the test below. A pull of 8 turns a ball at speed 300
        // (37.5) but not one at 500 (62.5).
        double r = pull != 0 ? std::fabs(speed) / pull : 51;
        return crossed && std::fabs(r) < 50;
    };
    const bool turnedDown = turns(crossedX, ball->SpeedX(), dvy);
    if (turnedDown)
        PutOnCentreLine(ball, true);
    const bool turnedAcross = turns(crossedY, ball->SpeedY(), dvx);
    if (turnedAcross)
        PutOnCentreLine(ball, false);
    // A ball that was running level on the centre line is put back on it, unless it has just
    // turned down.
    if (old.y == 0 && oldOffset.y == 5000 && !turnedDown)
        PutOnCentreLine(ball, false);
    if (old.x == 0 && oldOffset.x == 5000 && !turnedAcross)
        PutOnCentreLine(ball, true);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}
