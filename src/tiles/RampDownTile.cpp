#include "tiles/RampDownTile.h"

#include "tiles/OrientedPictures.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/TCoord.h"
#include "media/Image.h"
#include "scoring/Stats.h"

std::int16_t RampDownTile::theirInstanceCount = 0;
Image* RampDownTile::pTheirImageUp = nullptr;
Image* RampDownTile::pTheirImageRight = nullptr;
Image* RampDownTile::pTheirImageDown = nullptr;
Image* RampDownTile::pTheirImageLeft = nullptr;

namespace
{
const char* const sgFiles[4][2] = {
    {"RampDn8U.bmp", "RampDn1U.bmp"},
    {"RampDn8R.bmp", "RampDn1R.bmp"},
    {"RampDn8D.bmp", "RampDn1D.bmp"},
    {"RampDn8L.bmp", "RampDn1L.bmp"},
};
} // namespace

Image** const* RampDownTile::Images()
{
    static Image** const images[4] = {&pTheirImageUp, &pTheirImageRight, &pTheirImageDown,
                                      &pTheirImageLeft};
    return images;
}

RampDownTile::RampDownTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
}

RampDownTile::~RampDownTile()
{
    if (--theirInstanceCount <= 0)
        OrientedPictures::Free(Images(), 4);
}

Image* RampDownTile::Picture(int o)
{
    return unsigned(o) < 4 ? *Images()[o] : nullptr;
}

void RampDownTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenRight | kOpenLeft,
                       "Invalid Direction in RampDownTile::ProcessNewContact %d\n");
}

int RampDownTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenRight | kOpenLeft, "TILERMPD", __LINE__);
}

void RampDownTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
        OrientedPictures::Load(dc, Images(), sgFiles, 4, itsPixelRect.Size());
    DrawOrientedImage(dc, topLeft, Images(), "TILERMPD", __LINE__);
}

void RampDownTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 4, rect.Size());
}

void RampDownTile::TopTroughFromRight(Ball*) {}

void RampDownTile::TopTroughFromLeft(Ball*) {}

void RampDownTile::BottomTroughFromRight(Ball*) {}

void RampDownTile::BottomTroughFromLeft(Ball*) {}

void RampDownTile::LeftTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void RampDownTile::LeftTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void RampDownTile::RightTroughFromTop(Ball* ball)
{
    BounceOffTroughUp(ball);
}

void RampDownTile::RightTroughFromBottom(Ball* ball)
{
    BounceOffTroughDown(ball);
}

void RampDownTile::SendRotateEvent()
{
    if (itsRotationMode != 1)
        TroughTile::SendRotateEvent();
}

void RampDownTile::ProcessInTrough(Ball* ball)
{
    ball->OffsetY(5000.0);
    ball->SpeedY(0.0);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void RampDownTile::BallExit(TDC& dc)
{
    if (itsBallInTrough)
    {
        Ball* ball = pItsSite->GetBall();
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        double s = ball->SpeedX();
        if (s > 0)
        {
            ball->SetSpeed(10, 10);
            TCoord thrown = ball->Speed();
            thrown.SetMagnitude(s);
            ball->SetSpeed(thrown.x, thrown.y);
        }
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
    TroughTile::BallExit(dc);
}
