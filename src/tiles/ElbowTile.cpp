/*
 * Carries the ball round one bend. Friction comes first, then a ball beyond the centre is pulled
 * back to it, sideways drift is removed, and a pending turn swaps the speed components.
 */
#include "tiles/ElbowTile.h"

#include "ball/Ball.h"

namespace
{
const TroughTile::TroughShape kShape = {
    TroughTile::kOpenTop | TroughTile::kOpenLeft,
    TroughTile::WallReach::kOutsideTheBend,
    false,
    "ElbowTile",
    "TILEELBO",
    279,
    118,
};
} // namespace

ElbowTile::ElbowTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound, kShape)
{
}

void ElbowTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
    bool turn = false;
    // Past the centre on either arm: the ball is stopped at the corner and, if it was
    // moving along that arm, turned into the other one.
    if (ball->OffsetY() > 5000)
    {
        ball->OffsetY(5000.0);
        // With no old speed along y the overshoot is only drift, so it is cancelled without a
        // turn.
        if (old.y != 0)
            turn = true;
        else
            ball->SpeedY(0.0);
    }
    if (ball->OffsetX() > 5000)
    {
        ball->OffsetX(5000.0);
        if (old.x != 0)
            turn = true;
        else
            ball->SpeedX(0.0);
    }
    // At y exactly 5000 the ball is level with the left arm and may enter it, so it is not pulled
    // back.
    if (ball->OffsetX() < 5000 && old.x == 0 && ball->OffsetY() != 5000)
        PutOnCentreLine(ball, true);
    if (ball->OffsetY() < 5000 && old.y == 0 && ball->OffsetX() != 5000)
        PutOnCentreLine(ball, false);
    if (turn)
    {
        double vx = ball->SpeedX();
        double vy = ball->SpeedY();
        ball->SetSpeed(-vy, -vx);
        // Old speed (0, 300), now (5, 300): the swap gives (-300, -5), and clearing y leaves a
        // straight run left.
        if (old.x == 0)
            ball->SpeedY(0.0);
        if (old.y == 0)
            ball->SpeedX(0.0);
        BounceSound(ball->SpeedY() + ball->SpeedX());
    }
}
