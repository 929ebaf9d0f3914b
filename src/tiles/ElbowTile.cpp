#include "tiles/ElbowTile.h"

#include "tiles/OrientedPictures.h"

#include "ball/Ball.h"
#include "media/Image.h"

std::int16_t ElbowTile::theirInstanceCount = 0;
Image* ElbowTile::pTheirImageUp = nullptr;
Image* ElbowTile::pTheirImageRight = nullptr;
Image* ElbowTile::pTheirImageDown = nullptr;
Image* ElbowTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"Elbow8u.bmp", "Elbow1u.bmp"},
    {"Elbow8r.bmp", "Elbow1r.bmp"},
    {"Elbow8d.bmp", "Elbow1d.bmp"},
    {"Elbow8l.bmp", "Elbow1l.bmp"},
};
} // namespace

Image** const* ElbowTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

ElbowTile::ElbowTile(TileSite* arenaManager, QV_Sound* sound) : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

ElbowTile::~ElbowTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* ElbowTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void ElbowTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenTop | kOpenLeft,
                       "Invalid Direction in ElbowTile::ProcessNewContact %d\n");
}

int ElbowTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenTop | kOpenLeft, "TILEELBO", 279);
}

void ElbowTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILEELBO", 118);
}

void ElbowTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void ElbowTile::TopTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void ElbowTile::TopTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void ElbowTile::BottomTroughFromRight(Ball*) {}

void ElbowTile::BottomTroughFromLeft(Ball*) {}

void ElbowTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void ElbowTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void ElbowTile::RightTroughFromTop(Ball*) {}

void ElbowTile::RightTroughFromBottom(Ball*) {}

void ElbowTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
    bool turn = false;
    // Past the centre on either arm: the ball is stopped at the corner and, if it was
    // moving along that arm, turned into the other one.
    if (ball->OffsetY() > 5000)
    {
        ball->OffsetY(5000.0);
        if (old.y != 0)
            turn = true;
        else
            ball->SpeedY(0.0);
    }
    if (ball->OffsetX() > 5000)
    {
        ball->OffsetX(5000.0);
        if (old.x != 0)
            turn = true;
        else
            ball->SpeedX(0.0);
    }
    if (ball->OffsetX() < 5000 && old.x == 0 && ball->OffsetY() != 5000)
    {
        ball->OffsetX(5000.0);
        ball->SpeedX(0.0);
    }
    if (ball->OffsetY() < 5000 && old.y == 0 && ball->OffsetX() != 5000)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    if (turn)
    {
        double vx = ball->SpeedX();
        double vy = ball->SpeedY();
        ball->SetSpeed(-vy, -vx);
        if (old.x == 0)
            ball->SpeedY(0.0);
        if (old.y == 0)
            ball->SpeedX(0.0);
        BounceSound(ball->SpeedY() + ball->SpeedX());
    }
}

void ElbowTile::CheckTroughContact(Ball* ball)
{
    if (!(ball->Tile() == ball->OldTile()))
        return;
    int lowerRight, lowerLeft, upperRight, upperLeft;
    SetBigQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
    int trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft;
    SetTrueQuadrantFlags(trueLowerRight, trueLowerLeft, trueUpperRight, trueUpperLeft,
                         ball->OldOffset());
    // Inside the bend's outer corner the inner walls of the upper left are out of reach.
    if (trueLowerRight)
        upperLeft = 0;
    TestTroughWalls(ball, lowerRight, lowerLeft, upperRight, upperLeft);
}
