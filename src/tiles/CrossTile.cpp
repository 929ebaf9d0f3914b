#include "tiles/CrossTile.h"

#include "tiles/OrientedPictures.h"

#include "ball/Ball.h"
#include "media/Image.h"

#include <cmath>

std::int16_t CrossTile::theirInstanceCount = 0;
Image* CrossTile::pTheirImageUp = nullptr;
Image* CrossTile::pTheirImageRight = nullptr;
Image* CrossTile::pTheirImageDown = nullptr;
Image* CrossTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"Cross8.bmp", "Cross1.bmp"},
    {"Cross8.bmp", "Cross1.bmp"},
    {"Cross8.bmp", "Cross1.bmp"},
    {"Cross8.bmp", "Cross1.bmp"},
};
} // namespace

Image** const* CrossTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

CrossTile::CrossTile(TileSite* arenaManager, QV_Sound* sound) : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

CrossTile::~CrossTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* CrossTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void CrossTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenAll,
                       "Invalid Direction in CrossTile::ProcessNewContact %d\n");
}

int CrossTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenAll, "TILECROS", 317);
}

void CrossTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILECROS", 118);
}

void CrossTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void CrossTile::TopTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void CrossTile::TopTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void CrossTile::BottomTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void CrossTile::BottomTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void CrossTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void CrossTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void CrossTile::RightTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void CrossTile::RightTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void CrossTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    Tile::PropertiesDialog(parent, x, y);
}

void CrossTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x = ball->OffsetX();
    const double y = ball->OffsetY();
    bool crossedX = (x <= 5000 && oldOffset.x > 5000) || (x >= 5000 && oldOffset.x < 5000);
    bool crossedY = (y <= 5000 && oldOffset.y > 5000) || (y >= 5000 && oldOffset.y < 5000);
    const double dvx = ball->SpeedX() - old.x;
    const double dvy = ball->SpeedY() - old.y;
    bool turnedDown = false;
    if (crossedX)
    {
        double r = dvy != 0 ? std::fabs(ball->SpeedX()) / dvy : 51;
        if (std::fabs(r) < 50)
        {
            ball->OffsetX(5000.0);
            ball->SpeedX(0.0);
            turnedDown = true;
        }
    }
    bool turnedAcross = false;
    if (crossedY)
    {
        double r = dvx != 0 ? std::fabs(ball->SpeedY()) / dvx : 51;
        if (std::fabs(r) < 50)
        {
            ball->OffsetY(5000.0);
            ball->SpeedY(0.0);
            turnedAcross = true;
        }
    }
    if (old.y == 0 && oldOffset.y == 5000 && !turnedDown)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    if (old.x == 0 && oldOffset.x == 5000 && !turnedAcross)
    {
        ball->OffsetX(5000.0);
        ball->SpeedX(0.0);
    }
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void CrossTile::CheckTroughContact(Ball* ball)
{
    if (!(ball->Tile() == ball->OldTile()))
        return;
    int lowerRight, lowerLeft, upperRight, upperLeft;
    SetTrueQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
    TestTroughWalls(ball, lowerRight, lowerLeft, upperRight, upperLeft);
}
