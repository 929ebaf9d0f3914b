/*
 * Adds an optional booster to a straight trough. The power changes a ball's speed once, on entry,
 * and makes the picture follow the arena's tick count. Timer asks for a redraw only when that
 * frame differs from the recorded one.
 */
#include "tiles/StraightTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "platform/Assert.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

namespace
{
const SoundName sgBooster("Booster.wav");

const TroughTile::TroughShape kShape = {
    TroughTile::kOpenTop | TroughTile::kOpenBottom,
    TroughTile::WallReach::kBigQuadrants,
    true,
    "StraightTile",
    "TILESTRA",
    401,
    271,
    false,
};
} // namespace

StraightTile::StraightTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound, kShape)
{
}

void StraightTile::Power(double power)
{
    itsPower = power;
    // Asked for even when the power becomes 0, as Timer must still bring the tile back to frame 0.
    if (pItsSite)
        pItsSite->StartTicking(this);
}

int StraightTile::FrameAt(long ticks)
{
    constexpr long n = TileKinds::kTicksPerFrame;
    // With n = 5, tick 4 gives 0, tick 5 gives 1, tick 15 gives 3 and tick 20 gives 1 again.
    return ticks < n ? 0 : int(1 + (ticks / n - 1) % 3);
}

int StraightTile::Frame() const
{
    return itsPower != 0 && pItsSite ? FrameAt(pItsSite->TickCount()) : 0;
}

bool StraightTile::Timer()
{
    if (Frame() == itsImageID)
        return false;
    // Recorded here because DrawThySelf may show a kept composition without reaching
    // LoadAndDrawImage; a stale value would ask for a redraw on every tick.
    itsImageID = std::int16_t(Frame());
    NoteRedraw(pItsSite->GetBall()->Tile() == itsArenaPosition);
    return false;
}

void StraightTile::BallEntry()
{
    TroughTile::BallEntry();
    if (!itsBallInTrough)
        return;
    Ball* ball = pItsSite->GetBall();
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    // Up is negative y in the tile frame: at power 100, a speed of -300 becomes -400.
    ball->SpeedY(ball->SpeedY() - itsPower);
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    if (itsPower != 0)
        pItsSound->Play(sgBooster, 4, 0);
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
    itsImageID = std::int16_t(Frame());
    TroughTile::LoadAndDrawImage(dc, topLeft);
}

int StraightTile::PictureIndex()
{
    int o = CurrentOrientation();
    if (unsigned(o) > 3)
        QV_ASSERT(0, kShape.module);
    // Each orientation has four pictures in a row: orientation 2 at frame 3 is index 11.
    return o * 4 + Frame();
}

void StraightTile::ProcessInTrough(Ball* ball)
{
    GuideAlongCentreLine(ball, true);
}
