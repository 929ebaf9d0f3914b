#include "tiles/ChannelBlockTile.h"

#include "ball/Ball.h"
#include "tiles/TileSite.h"

bool ChannelBlockTile::Timer(TDC& dc)
{
    if (!itsRedrawNeeded)
        return false;
    RedrawUnderBall(dc);
    itsRedrawNeeded = 0;
    return false;
}

void ChannelBlockTile::AskForRedraw()
{
    itsRedrawNeeded = 1;
    pItsSite->StartTicking(this);
}

void ChannelBlockTile::Process(Ball* ball)
{
    Tile::Process(ball);
    if (ball->Tile() == itsArenaPosition)
    {
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        ProcessInChannel(ball);
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
}

void ChannelBlockTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    int o = CurrentOrientation();
    if (o >= 0 && o < 4)
        DrawPicture(dc, topLeft, (Lit() ? 4 : 0) + o);
}

bool ChannelBlockTile::GuideToCentre(Ball* ball)
{
    GuideAlongCentreLine(ball, true);
    if (!(ball->OffsetY() > 5000))
        return false;
    PutOnCentreLine(ball, false);
    return true;
}
