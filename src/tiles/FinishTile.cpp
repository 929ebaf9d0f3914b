#include "tiles/FinishTile.h"

#include "ball/Ball.h"
#include "scoring/Stats.h"
#include "tiles/TileSite.h"

#include <cmath>
#include <cstdlib>

void FinishTile::Reset()
{
    Tile::Reset();
    itsFinished = 0;
    itsRedrawNeeded = 0;
}

void FinishTile::ProcessNewContact(Ball* ball, int side)
{
    // A corner is split into its two sides of the arena, the vertical one first; each is
    // turned into the tile frame once, so the open side's rim and the closed sides each
    // act as they do on their own.
    int vertical;
    int horizontal;
    if (CornerSides(side, vertical, horizontal))
    {
        ProcessNewContact(ball, vertical);
        ProcessNewContact(ball, horizontal);
        pItsSite->GetStats()->EventStartFreeFall(ball);
        return;
    }
    if (side < 0 || side > 7)
    {
        BlockTile::ProcessNewContact(ball, side); // reports the bad side, leaves the ball
        return;
    }
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    ProcessLocalSide(ball, UnRotateDirection(CurrentOrientation(), side));
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
}

void FinishTile::ProcessLocalSide(Ball* ball, int localSide)
{
    if (localSide != 0)
    {
        BlockTile::ProcessNewContact(ball, localSide);
        return;
    }
    long vx = std::labs(long(ball->SpeedX()));
    long vy = std::labs(long(ball->SpeedY()));
    bool mayEnter = (vy >= 50 || vx <= 370) && ball->OffsetX() >= 4250 && ball->OffsetX() <= 5750;
    if (!mayEnter)
    {
        BlockTile::ProcessNewContact(ball, 0);
        return;
    }
    if (vx > 50 && vy < 50)
        ball->SpeedY(-double(long(std::fabs(ball->SpeedX() / 4))));
    ball->SpeedX(0);
    ball->OffsetX(5000);
}

void FinishTile::Process(Ball* ball)
{
    if (itsFinished)
    {
        ball->SetSpeed(0, 0);
        return;
    }
    ChannelBlockTile::Process(ball);
}

void FinishTile::ProcessInFinishTrough(Ball* ball)
{
    if (!GuideToCentre(ball))
        return;
    itsFinished = 1;
    AskForRedraw();
    pItsSite->GetStats()->EventSuccessfulFinish();
    pItsSite->SuccessfulFinish();
}
