#include "tiles/DoubleElbowTile.h"

#include "tiles/OrientedPictures.h"

#include "ball/Ball.h"
#include "media/Image.h"
#include "scoring/Stats.h"

std::int16_t DoubleElbowTile::theirInstanceCount = 0;
Image* DoubleElbowTile::pTheirImageUp = nullptr;
Image* DoubleElbowTile::pTheirImageRight = nullptr;
Image* DoubleElbowTile::pTheirImageDown = nullptr;
Image* DoubleElbowTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"DElbow8u.bmp", "DElbow1u.bmp"},
    {"DElbow8r.bmp", "DElbow1r.bmp"},
    {"DElbow8u.bmp", "DElbow1u.bmp"},
    {"DElbow8r.bmp", "DElbow1r.bmp"},
};
} // namespace

Image** const* DoubleElbowTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

DoubleElbowTile::DoubleElbowTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

DoubleElbowTile::~DoubleElbowTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* DoubleElbowTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void DoubleElbowTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenAll,
                       "Invalid Direction in DoubleElbowTile::ProcessNewContact %d\n");
}

int DoubleElbowTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenAll, "TILEDELB", 277);
}

void DoubleElbowTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILEDELB", 118);
}

void DoubleElbowTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void DoubleElbowTile::TopTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void DoubleElbowTile::TopTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void DoubleElbowTile::BottomTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void DoubleElbowTile::BottomTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void DoubleElbowTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void DoubleElbowTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void DoubleElbowTile::RightTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void DoubleElbowTile::RightTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void DoubleElbowTile::SendRotateEvent()
{
    if (itsRotationMode != 1)
        TroughTile::SendRotateEvent();
}

void DoubleElbowTile::ProcessInTrough(Ball* ball)
{
    const TCoord old = ball->OldSpeed();
    const TCoord oldOffset = ball->OldOffset();
    const double x0 = ball->OffsetX();
    const double y0 = ball->OffsetY();
    bool crossedX = (x0 <= 5000 && oldOffset.x > 5000) || (x0 >= 5000 && oldOffset.x < 5000);
    bool crossedY = (y0 <= 5000 && oldOffset.y > 5000) || (y0 >= 5000 && oldOffset.y < 5000);
    if (old.y == 0 && oldOffset.y == 5000)
    {
        ball->OffsetY(5000.0);
        ball->SpeedY(0.0);
    }
    if (old.x == 0 && oldOffset.x == 5000)
    {
        ball->OffsetX(5000.0);
        ball->SpeedX(0.0);
    }
    if (crossedX || crossedY)
    {
        // Reflection across the diagonal from the top-right to the bottom-left corner: the
        // overshoot along one arm becomes the distance travelled along the other.
        double vx = ball->SpeedX();
        double vy = ball->SpeedY();
        ball->SetSpeed(-vy, -vx);
        double x = ball->OffsetX();
        double y = ball->OffsetY();
        ball->SetOffset(10000 - y, 10000 - x);
        BounceSound(ball->SpeedY() + ball->SpeedX());
    }
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void DoubleElbowTile::CheckTroughContact(Ball* ball)
{
    if (!(ball->Tile() == ball->OldTile()))
        return;
    int lowerRight, lowerLeft, upperRight, upperLeft;
    SetTrueQuadrantFlags(lowerRight, lowerLeft, upperRight, upperLeft, ball->OldOffset());
    TestTroughWalls(ball, lowerRight, lowerLeft, upperRight, upperLeft);
}
