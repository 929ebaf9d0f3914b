#include "tiles/RampUpTile.h"

#include "tiles/OrientedPictures.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/TCoord.h"
#include "media/Image.h"
#include "scoring/Stats.h"

std::int16_t RampUpTile::theirInstanceCount = 0;
Image* RampUpTile::pTheirImageUp = nullptr;
Image* RampUpTile::pTheirImageRight = nullptr;
Image* RampUpTile::pTheirImageDown = nullptr;
Image* RampUpTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"RampUp8U.bmp", "RampUp1U.bmp"},
    {"RampUp8R.bmp", "RampUp1R.bmp"},
    {"RampUp8D.bmp", "RampUp1D.bmp"},
    {"RampUp8L.bmp", "RampUp1L.bmp"},
};
} // namespace

Image** const* RampUpTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

RampUpTile::RampUpTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

RampUpTile::~RampUpTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* RampUpTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void RampUpTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenRight | kOpenLeft,
                       "Invalid Direction in RampUpTile::ProcessNewContact %d\n");
}

int RampUpTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenRight | kOpenLeft, "TILERMPU", __LINE__);
}

void RampUpTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILERMPU", __LINE__);
}

void RampUpTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void RampUpTile::TopTroughFromRight(Ball*) {}

void RampUpTile::TopTroughFromLeft(Ball*) {}

void RampUpTile::BottomTroughFromRight(Ball*) {}

void RampUpTile::BottomTroughFromLeft(Ball*) {}

void RampUpTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void RampUpTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void RampUpTile::RightTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void RampUpTile::RightTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void RampUpTile::SendRotateEvent()
{
    if (itsRotationMode != 1)
        TroughTile::SendRotateEvent();
}

void RampUpTile::ProcessInTrough(Ball* ball)
{
    ball->OffsetY(5000.0);
    ball->SpeedY(0.0);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void RampUpTile::BallExit(TDC& dc)
{
    if (itsBallInTrough)
    {
        Ball* ball = pItsSite->GetBall();
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        double s = ball->SpeedX();
        if (s > 0)
        {
            ball->SetSpeed(10, -10);
            TCoord thrown = ball->Speed();
            thrown.SetMagnitude(s);
            ball->SetSpeed(thrown.x, thrown.y);
        }
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
    TroughTile::BallExit(dc);
}
