/*
 * Guides a held ball along a horizontal channel and, when it leaves rightward in the tile frame,
 * turns its speed to 45 degrees.
 */
#include "tiles/RampTile.h"

#include "ball/Ball.h"
#include "ball/TCoord.h"
#include "tiles/TileSite.h"

RampTile::RampTile(TileSite* arenaManager, QV_Sound* sound, const TroughShape& shape,
                   bool throwDown)
    : TroughTile(arenaManager, sound, shape), itsThrowDown(throwDown)
{
}

void RampTile::ProcessInTrough(Ball* ball)
{
    GuideAlongCentreLine(ball, false);
}

void RampTile::BallExit()
{
    if (itsBallInTrough)
    {
        Ball* ball = pItsSite->GetBall();
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        double s = ball->SpeedX();
        if (s > 0)
        {
            // Only the direction of (10, ±10) counts, since SetMagnitude rescales it: s = 300
            // leaves about 212 on each axis.
            ball->SetSpeed(10, itsThrowDown ? 10 : -10);
            TCoord thrown = ball->Speed();
            thrown.SetMagnitude(s);
            ball->SetSpeed(thrown.x, thrown.y);
        }
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
    TroughTile::BallExit();
}
