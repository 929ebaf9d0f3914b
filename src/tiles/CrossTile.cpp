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
    bool turnedDown = false;
    if (crossedX)
    {
        double r = dvy != 0 ? std::fabs(ball->SpeedX()) / dvy : 51;
        if (std::fabs(r) < 50)
        {
            ball->OffsetX(5000.0);
            ball->SpeedX(0.0);
            turnedDown = true;
        }
    }
    bool turnedAcross = false;
    if (crossedY)
    {
        double r = dvx != 0 ? std::fabs(ball->SpeedY()) / dvx : 51;
        if (std::fabs(r) < 50)
        {
            ball->OffsetY(5000.0);
            ball->SpeedY(0.0);
            turnedAcross = true;
        }
    }
    if (old.y == 0 && oldOffset.y == 5000 && !turnedDown)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    if (old.x == 0 && oldOffset.x == 5000 && !turnedAcross)
    {
        ball->OffsetX(5000.0);
        ball->SpeedX(0.0);
    }
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}
