#include "tiles/TroughTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "platform/Assert.h"
#include "scoring/Stats.h"
#include "tiles/PictureSet.h"
#include "tiles/TileSite.h"

#include <cstdlib>

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgTurn("place.wav");
const SoundName sgTroughBounce("troubnc.wav");
const SoundName sgTroughLip("troulip.wav");
// The turn marks, by rotate-after-pass mode 1 to 3: each a badge in the top right corner
// of an otherwise transparent tile-sized picture.
PictureSet sgTurnMarks{
    {"TurnH8.bmp", "TurnH1.bmp"}, {"TurnC8.bmp", "TurnC1.bmp"}, {"TurnA8.bmp", "TurnA1.bmp"}};
} // namespace

TroughTile::TroughTile(TileSite* arenaManager, QV_Sound* sound, const TroughShape& shape)
    : Tile(arenaManager, sound), itsShape(shape)
{
    BallInTrough(0);
}

Stats* TroughTile::GetStats() const
{
    return pItsSite->GetStats();
}

void TroughTile::Reset()
{
    Tile::Reset();
    BallInTrough(0);
}

void TroughTile::BallInTrough(int held)
{
    Ball* ball = pItsSite->GetBall();
    if (held != 0 && itsBallInTrough == 0)
        GetStats()->EventTroughCatch(ball);
    itsBallInTrough = std::int16_t(held);
    if (held != 0)
        GetStats()->EventEndFreeFall();
    else
        GetStats()->EventStartFreeFall(ball);
}

void TroughTile::Process(Ball* ball)
{
    Tile::Process(ball);
    if (!(ball->Tile() == itsArenaPosition))
        return;
    // One dispatch on the orientation for the turns into the tile frame and back.
    switch (CurrentOrientation())
    {
    case 0:
        return ProcessInFrame<0>(ball);
    case 1:
        return ProcessInFrame<1>(ball);
    case 2:
        return ProcessInFrame<2>(ball);
    case 3:
        return ProcessInFrame<3>(ball);
    default:
        ball->RotateCurrent(CurrentOrientation(), itsArenaPosition); // reports the orientation
    }
}

template <int Orientation> void TroughTile::ProcessInFrame(Ball* ball)
{
    // Process has found the ball in this tile.
    ball->RotateCurrentInOwnTile(Orientation);
    if (itsBallInTrough)
    {
        // The stored copies are turned only where they are read: by a guide that reads them,
        // or by the wall tests of a ball that was in this tile before the update.
        const bool stored = itsShape.guideReadsStoredCopies;
        if (stored)
            ball->RotateStored(Orientation);
        ProcessInTrough(ball);
        ball->UnRotateCurrent(Orientation, itsArenaPosition);
        if (stored)
            ball->UnRotateStored(Orientation);
        return;
    }
    // A ball that entered the tile in this update (its stored position lies in another cell)
    // is not tested against the walls.
    if (!(ball->Tile() == ball->OldTile()))
    {
        ball->UnRotateCurrent(Orientation, itsArenaPosition);
        return;
    }
    ball->RotateStored(Orientation);
    CheckTroughContact(ball);
    // The turn left the offsets whole and the wall bounces keep them so, inside the tile.
    if (ball->Tile() == itsArenaPosition)
        ball->UnRotateWholeCurrent(Orientation);
    else
        ball->UnRotateCurrent(Orientation, itsArenaPosition);
    ball->UnRotateStored(Orientation);
}

namespace
{
/// The quadrant flags for quadrants that reach from the centre lines to `low` and `high`.
void SetQuadrantFlags(int& lowerRight, int& lowerLeft, int& upperRight, int& upperLeft, TCoord p,
                      double low, double high)
{
    lowerRight = p.x > low && p.y > low;
    lowerLeft = p.x < high && p.y > low;
    upperRight = p.x > low && p.y < high;
    upperLeft = p.x < high && p.y < high;
}
} // namespace

void TroughTile::SetBigQuadrantFlags(int& lowerRight, int& lowerLeft, int& upperRight,
                                     int& upperLeft, TCoord p)
{
    SetQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, p, 3250, 6750);
}

void TroughTile::SetTrueQuadrantFlags(int& lowerRight, int& lowerLeft, int& upperRight,
                                      int& upperLeft, TCoord p)
{
    SetQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, p, 5000, 5000);
}

void TroughTile::CheckTroughContact(Ball* ball)
{
    int lowerRight, lowerLeft, upperRight, upperLeft;
    int trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft;
    SetBigQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
    // The true quadrants only where the shape's reach asks for them.
    switch (itsShape.reach)
    {
    case WallReach::kBigQuadrants:
        break;
    case WallReach::kOutsideTheBend:
        SetTrueQuadrantFlags(trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft,
                             ball->OldOffset());
        // Inside the bend's outer corner the inner walls of the upper left are out of reach.
        if (trueLowerRight)
            upperLeft = 0;
        break;
    case WallReach::kAboveTheBar:
        SetTrueQuadrantFlags(trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft,
                             ball->OldOffset());
        // Above the bar only its upper wall can be reached.
        if (trueUpperLeft || trueUpperRight)
        {
            lowerLeft = 0;
            lowerRight = 0;
        }
        break;
    case WallReach::kTrueQuadrants:
        SetTrueQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
        break;
    }
    TestTroughWalls(ball, lowerRight, lowerLeft, upperRight, upperLeft);
}

void TroughTile::TestTroughWalls(Ball* ball, int lowerRight, int lowerLeft, int upperRight,
                                 int upperLeft)
{
    // The arm to each open side has walls on both sides of its channel: those of a vertical
    // arm bounce the ball sideways, those of a horizontal arm up or down. The offset is
    // read again before every test: a bounce may have moved the ball.
    if (upperRight)
    {
        if (ball->OffsetX() <= 6750 && Open(0))
            BounceOffTroughToRight(ball);
        if (ball->OffsetY() >= 3250 && Open(1))
            BounceOffTroughUp(ball);
    }
    if (lowerLeft)
    {
        if (ball->OffsetX() >= 3250 && Open(2))
            BounceOffTroughToLeft(ball);
        if (ball->OffsetY() <= 6750 && Open(3))
            BounceOffTroughDown(ball);
    }
    if (lowerRight)
    {
        if (ball->OffsetX() <= 6750 && Open(2))
            BounceOffTroughToRight(ball);
        if (ball->OffsetY() <= 6750 && Open(1))
            BounceOffTroughDown(ball);
    }
    if (upperLeft)
    {
        if (ball->OffsetX() >= 3250 && Open(0))
            BounceOffTroughToLeft(ball);
        if (ball->OffsetY() >= 3250 && Open(3))
            BounceOffTroughUp(ball);
    }
}

namespace
{
using Axis = Tile::Axis;

/// A wall bounce across `axis` off the face at `face` (3250 or 6750), for a ball on the
/// side of it where the offset grows (`towardsMore`) or shrinks. Nothing happens unless
/// the truncated offset lies on that side, and close enough to the face that its
/// reflection stays inside the tile. The ball's centre is reflected off the face, its
/// speed made to point away from it and damped to 80 %, both components rub.
void BounceOffWall(Ball* ball, Axis axis, long face, bool towardsMore, TroughTile& tile,
                   Stats* stats)
{
    const long at = long(axis.Offset(ball));
    if (!(towardsMore ? at < face : at > face))
        return;
    // A ball that has just crossed the face is reflected back over it. One that lies far
    // behind it (free inside the channel, or put there by the other wall in this update)
    // is not touching this face: reflected, it would land outside the tile, through
    // whatever lies beside it (a block, the arena's wall), a tile or more away when the
    // walls of one update take turns. Such a ball is left alone.
    const long to = 2 * face - at;
    if (to < 0 || to >= 10000)
        return;
    axis.Offset(ball, double(to));
    if (towardsMore ? axis.Speed(ball) < 0 : axis.Speed(ball) > 0)
        axis.LimitedSpeed(ball, -axis.Speed(ball));
    axis.LimitedSpeed(ball, axis.Speed(ball) * 80 / 100);
    ball->ApplyFrictionX(4.0);
    ball->ApplyFrictionY(4.0);
    const long damped = long(axis.Speed(ball));
    if (std::labs(damped) > 50)
        tile.BounceSound(double(damped));
    stats->EventStartFreeFall(ball);
}
} // namespace

void TroughTile::BounceOffTroughToRight(Ball* ball)
{
    BounceOffWall(ball, {true}, 6750, true, *this, GetStats());
}

void TroughTile::BounceOffTroughToLeft(Ball* ball)
{
    BounceOffWall(ball, {true}, 3250, false, *this, GetStats());
}

void TroughTile::BounceOffTroughUp(Ball* ball)
{
    BounceOffWall(ball, {false}, 3250, false, *this, GetStats());
}

void TroughTile::BounceOffTroughDown(Ball* ball)
{
    BounceOffWall(ball, {false}, 6750, true, *this, GetStats());
}

namespace
{
/// How a ball arriving at each open side of the tile frame is treated: the offset that
/// says where along the side it arrives (and the component knocked aside or centred), the
/// arena direction whose neighbour is asked for an opening, the edge bounce, and which
/// speed each lip's sound is given.
struct Arrival
{
    bool alongX;
    int neighbourSide;
    void (Tile::*edgeBounce)(Ball*);
    bool firstLipSoundVertical;
    bool secondLipSoundVertical;
};

constexpr Arrival kArrivals[4] = {
    {true, 0, &Tile::BounceUpOffTileEdge, true, false},    // top
    {false, 1, &Tile::BounceRightOffTileEdge, true, true}, // right
    {true, 2, &Tile::BounceDownOffTileEdge, true, false},  // bottom
    {false, 3, &Tile::BounceLeftOffTileEdge, true, true},  // left
};
} // namespace

void TroughTile::ArriveAtOpenSide(Ball* ball, int side)
{
    const Arrival& a = kArrivals[side];
    const Axis along{a.alongX};

    long at = long(along.Offset(ball));
    bool firstLip = 3250 < at && at < 4250;
    bool secondLip = 5750 < at && at < 6750;
    if (firstLip || secondLip)
    {
        if (AdjacentTileTrough(a.neighbourSide) == 0)
            (this->*a.edgeBounce)(ball);
        bool vertical = firstLip ? a.firstLipSoundVertical : a.secondLipSoundVertical;
        BounceSound(vertical ? ball->SpeedY() : ball->SpeedX());
        // Knocked away from the mouth: back along the side, by twice the new speed.
        if (firstLip ? along.Speed(ball) > 0 : along.Speed(ball) < 0)
        {
            along.LimitedSpeed(ball, -along.Speed(ball));
            along.Offset(ball, along.Offset(ball) + 2 * along.Speed(ball));
        }
        GetStats()->EventStartFreeFall(ball);
    }
    else if (4250 <= at && at <= 5750)
    {
        BallInTrough(1);
        along.Speed(ball, 0.0);
        along.Offset(ball, 5000.0);
    }
}

void TroughTile::BallEntry()
{
    if (itsBallInTrough)
    {
        Ball* ball = pItsSite->GetBall();
        LipSound(ball->SpeedY() + ball->SpeedX());
    }
}

void TroughTile::BallExit()
{
    if (itsBallInTrough)
    {
        BallInTrough(0);
        RotateTrough();
    }
}

void TroughTile::RotateTrough()
{
    int turns = 0;
    switch (itsRotationMode)
    {
    case 0:
        break;
    case 1:
        turns = 2;
        break;
    case 2:
        turns = 1;
        break;
    case 3:
        turns = 3;
        break;
    default:
        QV_ASSERT(0, "TILETROU");
    }
    if (turns == 0)
        return;
    for (int i = 0; i < turns; ++i)
        RotateClockwise();
    NoteRedraw();
    ++itsRotationCount;
    pItsSound->Play(sgTurn, 1, 0);
    // A half turn of a symmetric shape looks like no turn at all.
    if (!(itsShape.halfTurnSilent && itsRotationMode == 1))
        GetStats()->EventTileRotate(itsRotationCount);
}

void TroughTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play(sgTroughBounce, 0, 0);
}

void TroughTile::LipSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play(sgTroughLip, 0, 0);
}

void TroughTile::ProcessNewContact(Ball* ball, int side)
{
    // One dispatch on the orientation for the turns into the tile frame and back.
    switch (CurrentOrientation())
    {
    case 0:
        return ContactInFrame<0>(ball, side);
    case 1:
        return ContactInFrame<1>(ball, side);
    case 2:
        return ContactInFrame<2>(ball, side);
    case 3:
        return ContactInFrame<3>(ball, side);
    default:
        ball->Rotate(CurrentOrientation(), itsArenaPosition); // reports the orientation
    }
}

template <int Orientation> void TroughTile::ContactInFrame(Ball* ball, int side)
{
    ball->RotateCurrent(Orientation, itsArenaPosition);
    ball->RotateStored(Orientation);
    const int local = UnRotateDirection(Orientation, side);
    if (unsigned(local) > 7)
        ReportImpossibleSide(itsShape.className, side);
    else if (local <= 3 && Open(local))
        ArriveAtOpenSide(ball, local);
    ball->UnRotateCurrent(Orientation, itsArenaPosition);
    ball->UnRotateStored(Orientation);
}

int TroughTile::TroughExit(int side)
{
    int local = UnRotateDirection(CurrentOrientation(), side);
    if (unsigned(local) > 3)
        QV_ASSERT(0, itsShape.module);
    return Open(local) ? 1 : 0;
}

int TroughTile::PictureIndex()
{
    int o = CurrentOrientation();
    if (unsigned(o) > 3)
        QV_ASSERT(0, itsShape.module);
    return o;
}

void TroughTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    Tile::LoadAndDrawImage(dc, topLeft);
    DrawTurnMark(dc, topLeft);
}

int TroughTile::Appearance()
{
    const int index = PictureIndex();
    return index < 0 ? -1 : index * 4 + itsRotationMode;
}

void TroughTile::DrawTurnMark(TDC& dc, TPoint topLeft)
{
    if (itsRotationMode >= 1 && itsRotationMode <= 3)
        sgTurnMarks.Draw(dc, itsRotationMode - 1, topLeft, itsPixelRect.Size());
}
