#include "tiles/StartTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "scoring/Stats.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgStart("start.wav");
} // namespace

void StartTile::Reset()
{
    Tile::Reset();
    itsLaunched = 0;
    itsLaunchDelay = 0;
}

void StartTile::BallExit()
{
    pItsSite->GetStats()->EventStartFreeFall(pItsSite->GetBall());
}

void StartTile::SaveThySelf(TileRecord& record)
{
    Tile::SaveThySelf(record);
    record.reals[0] = itsStartSpeed;
}

void StartTile::LoadThySelf(const TileRecord& record)
{
    Tile::LoadThySelf(record);
    itsStartSpeed = record.reals[0];
}

void StartTile::ProcessInStartTrough(Ball* ball)
{
    if (!itsLaunched)
    {
        // Traced: update 1 sets the delay to 2, updates 2 and 3 count it down to 0, and update 4
        // launches.
        itsLaunchDelay = 2;
        itsLaunched = 1;
        AskForRedraw();
        return;
    }
    GuideToCentre(ball);
    if (itsLaunchDelay != 0)
        --itsLaunchDelay;
    else
    {
        ball->SpeedY(-itsStartSpeed);
        pItsSound->Play(sgStart, 3, 0);
    }
}

void StartTile::PositionBall(Ball* ball)
{
    ball->SetTile(itsArenaPosition);
    // Where the run left the ball is of no account: an offset outside the tile (a ball that
    // left the grid) would move it to a neighbouring cell as it is turned into the tile's
    // frame, and the reset run would start from there.
    ball->SetOffset(5000, 5000);
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    ball->SetOffset(5000, 1000);
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    ball->SetSpeed(0, 0);
    Stats* stats = pItsSite->GetStats();
    stats->EventStartFreeFall(ball);
    stats->EventEndFreeFall();
}
