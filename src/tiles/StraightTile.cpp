#include "tiles/StraightTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <cstdlib>

namespace
{
const TroughTile::TroughShape kShape = {
    TroughTile::kOpenTop | TroughTile::kOpenBottom,
    TroughTile::WallReach::kBigQuadrants,
    true,
    "StraightTile",
    "TILESTRA",
    401,
    271,
};
} // namespace

StraightTile::StraightTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound, kShape)
{
    itsPower = 0.0;
    // The generator's values are taken as 0–32767; the animation starts 0–4 ticks in.
    itsAnimationTick = std::int16_t(std::int32_t(std::rand() % 32768) * 5 / 32768);
    itsImageID = 0;
}

void StraightTile::Timer(TDC& dc)
{
    if (itsPower != 0)
    {
        if (++itsAnimationTick > 15)
            itsAnimationTick = 1;
        if (itsAnimationTick == 5)
            itsImageID = 1;
        else if (itsAnimationTick == 10)
            itsImageID = 2;
        else if (itsAnimationTick == 15)
            itsImageID = 3;
        else
            return;
    }
    else
    {
        if (itsImageID == 0)
            return;
        itsImageID = 0;
    }
    Ball* ball = pItsSite->GetBall();
    if (ball->Tile() == itsArenaPosition)
    {
        RedrawUnderBall(dc);
    }
    else
        DrawThySelf(dc);
}

void StraightTile::BallEntry(TDC& dc)
{
    TroughTile::BallEntry(dc);
    if (!itsBallInTrough)
        return;
    Ball* ball = pItsSite->GetBall();
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    ball->SpeedY(ball->SpeedY() - itsPower);
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    if (itsPower != 0)
        pItsSound->Play("Booster.wav", 4, 0);
}

void StraightTile::SaveThySelf(TileRecord& record)
{
    TroughTile::SaveThySelf(record);
    record.reals[0] = itsPower;
}

void StraightTile::LoadThySelf(const TileRecord& record)
{
    TroughTile::LoadThySelf(record);
    itsPower = record.reals[0];
}

void StraightTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (unsigned(itsImageID) > 3)
    {
        MessageBox(nullptr, "Invalid image ID in StraightTile::LoadAndDrawImage()", "Hey", MB_OK);
        return;
    }
    int o = CurrentOrientation();
    if (unsigned(o) > 3)
        QvAssertionFailed("0", kShape.module, kShape.pictureLine);
    DrawPicture(dc, topLeft, o * 4 + itsImageID);
}

void StraightTile::ProcessInTrough(Ball* ball)
{
    GuideAlongCentreLine(ball, true);
}
