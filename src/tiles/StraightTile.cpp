#include "tiles/StraightTile.h"

#include "tiles/OrientedPictures.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "tiles/TileDialogs.h"

#include <cstdlib>
#include <istream>
#include <ostream>

std::int16_t StraightTile::theirInstanceCount = 0;
Image* StraightTile::pTheirImageUp0 = nullptr;
Image* StraightTile::pTheirImageUp1 = nullptr;
Image* StraightTile::pTheirImageUp2 = nullptr;
Image* StraightTile::pTheirImageUp3 = nullptr;
Image* StraightTile::pTheirImageRight0 = nullptr;
Image* StraightTile::pTheirImageRight1 = nullptr;
Image* StraightTile::pTheirImageRight2 = nullptr;
Image* StraightTile::pTheirImageRight3 = nullptr;
Image* StraightTile::pTheirImageDown0 = nullptr;
Image* StraightTile::pTheirImageDown1 = nullptr;
Image* StraightTile::pTheirImageDown2 = nullptr;
Image* StraightTile::pTheirImageDown3 = nullptr;
Image* StraightTile::pTheirImageLeft0 = nullptr;
Image* StraightTile::pTheirImageLeft1 = nullptr;
Image* StraightTile::pTheirImageLeft2 = nullptr;
Image* StraightTile::pTheirImageLeft3 = nullptr;

namespace
{
// In the order of the class-wide pointers: up 0–3, right 0–3, down 0–3, left 0–3. The
// frames of one orientation share their mask; down and left use the masks of up and right.
const char* const sgFiles[16][2] = {
    {"Strai8U0.bmp", "Strai1U.bmp"}, {"Strai8U1.bmp", "Strai1U.bmp"},
    {"Strai8U2.bmp", "Strai1U.bmp"}, {"Strai8U3.bmp", "Strai1U.bmp"},
    {"Strai8R0.bmp", "Strai1R.bmp"}, {"Strai8R1.bmp", "Strai1R.bmp"},
    {"Strai8R2.bmp", "Strai1R.bmp"}, {"Strai8R3.bmp", "Strai1R.bmp"},
    {"Strai8D0.bmp", "Strai1U.bmp"}, {"Strai8D1.bmp", "Strai1U.bmp"},
    {"Strai8D2.bmp", "Strai1U.bmp"}, {"Strai8D3.bmp", "Strai1U.bmp"},
    {"Strai8L0.bmp", "Strai1R.bmp"}, {"Strai8L1.bmp", "Strai1R.bmp"},
    {"Strai8L2.bmp", "Strai1R.bmp"}, {"Strai8L3.bmp", "Strai1R.bmp"},
};
} // namespace

Image** const* StraightTile::Images()
{
    static Image** const images[16] = {
        &pTheirImageUp0,    &pTheirImageUp1,    &pTheirImageUp2,    &pTheirImageUp3,
        &pTheirImageRight0, &pTheirImageRight1, &pTheirImageRight2, &pTheirImageRight3,
        &pTheirImageDown0,  &pTheirImageDown1,  &pTheirImageDown2,  &pTheirImageDown3,
        &pTheirImageLeft0,  &pTheirImageLeft1,  &pTheirImageLeft2,  &pTheirImageLeft3,
    };
    return images;
}

StraightTile::StraightTile(TileSite* arenaManager, QV_Sound* sound)
    : TroughTile(arenaManager, sound)
{
    ++theirInstanceCount;
    BallInTrough(0);
    itsPower = 0.0;
    // The generator's values are taken as 0–32767; the animation starts 0–4 ticks in.
    itsAnimationTick = std::int16_t(std::int32_t(std::rand() % 32768) * 5 / 32768);
    itsImageID = 0;
}

StraightTile::~StraightTile()
{
    if (--theirInstanceCount < 1)
        OrientedPictures::Free(Images(), 16);
}

Image* StraightTile::Picture(int o, int frame)
{
    return unsigned(o) < 4 && unsigned(frame) < 4 ? *Images()[o * 4 + frame] : nullptr;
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

void StraightTile::ProcessNewContact(Ball* ball, int side)
{
    DispatchNewContact(ball, side, kOpenTop | kOpenBottom,
                       "Invalid Direction in StraightTile::ProcessNewContact %d\n");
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

void StraightTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, "IDD_STRAIGHT_TILE_PROPERTIES", parent, x, y);
}

void StraightTile::SaveThySelf(std::ostream& os)
{
    TroughTile::SaveThySelf(os);
    os << ' ' << static_cast<long double>(itsPower);
}

void StraightTile::LoadThySelf(std::istream& is)
{
    TroughTile::LoadThySelf(is);
    is >> itsPower;
}

void StraightTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp0)
        OrientedPictures::Load(dc, Images(), sgFiles, 16, itsPixelRect.Size());
    if (unsigned(itsImageID) > 3)
    {
        MessageBox(nullptr, "Invalid image ID in StraightTile::LoadAndDrawImage()", "Hey", MB_OK);
        return;
    }
    Image** const frame[4] = {Images()[itsImageID], Images()[4 + itsImageID],
                              Images()[8 + itsImageID], Images()[12 + itsImageID]};
    DrawOrientedImage(dc, topLeft, frame, "TILESTRA", 271);
}

int StraightTile::TroughExit(int side)
{
    return OpenTroughExit(side, kOpenTop | kOpenBottom, "TILESTRA", 401);
}

void StraightTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageUp0)
        OrientedPictures::Resize(Images(), 16, rect.Size());
}

void StraightTile::ProcessInTrough(Ball* ball)
{
    ball->OffsetX(5000.0);
    ball->SpeedX(0.0);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
}

void StraightTile::TopTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void StraightTile::TopTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void StraightTile::BottomTroughFromRight(Ball* ball)
{
    BounceOffTroughToRight(ball);
}

void StraightTile::BottomTroughFromLeft(Ball* ball)
{
    BounceOffTroughToLeft(ball);
}

void StraightTile::LeftTroughFromTop(Ball*) {}

void StraightTile::LeftTroughFromBottom(Ball*) {}

void StraightTile::RightTroughFromTop(Ball*) {}

void StraightTile::RightTroughFromBottom(Ball*) {}

void StraightTile::SendRotateEvent()
{
    if (itsRotationMode != 1)
        TroughTile::SendRotateEvent();
}
