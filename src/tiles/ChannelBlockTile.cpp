/*
 * Guides a ball inside the tile in a frame turned to its orientation, and delays redraws to the
 * next tick through itsRedrawNeeded.
 */
#include "tiles/ChannelBlockTile.h"

#include "ball/Ball.h"
#include "tiles/TileSite.h"

bool ChannelBlockTile::Timer()
{
    if (!itsRedrawNeeded)
        return false;
    NoteRedraw();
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
    // The move may have taken the ball out of this tile.
    if (ball->Tile() == itsArenaPosition)
    {
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        ProcessInChannel(ball);
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
}

int ChannelBlockTile::PictureIndex()
{
    int o = CurrentOrientation();
    // Waiting pictures are 0–3 and lit ones 4–7: lit at orientation 2 gives 6.
    return o >= 0 && o < 4 ? (Lit() ? 4 : 0) + o : -1;
}

bool ChannelBlockTile::GuideToCentre(Ball* ball)
{
    GuideAlongCentreLine(ball, true);
    if (!(ball->OffsetY() > 5000))
        return false;
    PutOnCentreLine(ball, false);
    return true;
}
