#include "tiles/TeeTile.h"

#include "tiles/OrientedPictures.h"

#include "ball/Ball.h"
#include "media/Image.h"
#include "scoring/Stats.h"

#include <cmath>

std::int16_t TeeTile::theirInstanceCount = 0;
Image* TeeTile::pTheirImageUp = nullptr;
Image* TeeTile::pTheirImageRight = nullptr;
Image* TeeTile::pTheirImageDown = nullptr;
Image* TeeTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"Tee8u.bmp", "Tee1u.bmp"},
    {"Tee8r.bmp", "Tee1r.bmp"},
    {"Tee8d.bmp", "Tee1d.bmp"},
    {"Tee8l.bmp", "Tee1l.bmp"},
};
} // namespace

Image** const* TeeTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

TeeTile::TeeTile(TileSite* arenaManager, QV_Sound* sound) : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

TeeTile::~TeeTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* TeeTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void TeeTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenRight | kOpenBottom | kOpenLeft,
                       "Invalid Direction in TeeTile::ProcessNewContact %d\n");
}

int TeeTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenRight | kOpenBottom | kOpenLeft, "TILETEE", 285);
}

void TeeTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILETEE", 118);
}

void TeeTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void TeeTile::TopTroughFromRight(Ball*) {}

void TeeTile::TopTroughFromLeft(Ball*) {}

void TeeTile::BottomTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void TeeTile::BottomTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void TeeTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void TeeTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void TeeTile::RightTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void TeeTile::RightTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void TeeTile::SendRotateEvent()
{
    if (itsRotationMode != 1)
        TroughTile::SendRotateEvent();
}

void TeeTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x = ball->OffsetX();
    bool crossedX = (x <= 5000 && oldOffset.x > 5000) || (x >= 5000 && oldOffset.x < 5000);
    bool dropped = false;
    if (crossedX)
    {
        double d = ball->SpeedY() - old.y;
        double r = d != 0 ? std::fabs(ball->SpeedX()) / d : 51;
        if (0 <= r && r < 50)
        {
            ball->OffsetX(5000.0);
            ball->SpeedX(0.0);
            dropped = true;
        }
    }
    if (old.y == 0 && !dropped)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    if (ball->OffsetY() != 5000)
    {
        ball->OffsetX(5000.0);
        ball->SpeedX(0.0);
    }
    if (old.y != 0 && ball->OffsetY() < 5000 && !dropped)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void TeeTile::CheckTroughContact(Ball* ball)
{
    if (!(ball->Tile() == ball->OldTile()))
        return;
    int lowerRight, lowerLeft, upperRight, upperLeft;
    SetBigQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
    int trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft;
    SetTrueQuadrantFlags(trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft,
                         ball->OldOffset());
    // Above the bar only its upper wall can be reached.
    if (trueUpperLeft || trueUpperRight)
    {
        lowerLeft = 0;
        lowerRight = 0;
    }
    TestTroughWalls(ball, lowerRight, lowerLeft, upperRight, upperLeft);
}
