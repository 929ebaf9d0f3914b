#include "tiles/FinishTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "scoring/Stats.h"
#include "tiles/OrientedPictures.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>

std::int16_t FinishTile::theirInstanceCount = 0;
Image* FinishTile::pTheirImageInUp = nullptr;
Image* FinishTile::pTheirImageInRight = nullptr;
Image* FinishTile::pTheirImageInDown = nullptr;
Image* FinishTile::pTheirImageInLeft = nullptr;
Image* FinishTile::pTheirImageOutUp = nullptr;
Image* FinishTile::pTheirImageOutRight = nullptr;
Image* FinishTile::pTheirImageOutDown = nullptr;
Image* FinishTile::pTheirImageOutLeft = nullptr;
Image* FinishTile::pTheirImageUp = nullptr;
Image* FinishTile::pTheirImageRight = nullptr;
Image* FinishTile::pTheirImageDown = nullptr;
Image* FinishTile::pTheirImageLeft = nullptr;

namespace
{
// In (up, right, down, left), then out; all share one mask.
const char* const sgFiles[8][2] = {
    {"Fini_ui8.bmp", "Finish1.bmp"}, {"Fini_ri8.bmp", "Finish1.bmp"},
    {"Fini_di8.bmp", "Finish1.bmp"}, {"Fini_li8.bmp", "Finish1.bmp"},
    {"Fini_uo8.bmp", "Finish1.bmp"}, {"Fini_ro8.bmp", "Finish1.bmp"},
    {"Fini_do8.bmp", "Finish1.bmp"}, {"Fini_lo8.bmp", "Finish1.bmp"},
};

} // namespace

Image** const* FinishTile::Images()
{
    static Image** const images[8] = {
        &pTheirImageInUp,  &pTheirImageInRight,  &pTheirImageInDown,  &pTheirImageInLeft,
        &pTheirImageOutUp, &pTheirImageOutRight, &pTheirImageOutDown, &pTheirImageOutLeft};
    return images;
}

FinishTile::FinishTile(TileSite* arenaManager, QV_Sound* sound) : BlockTile(arenaManager, sound)
{
    ++theirInstanceCount;
}

FinishTile::~FinishTile()
{
    if (--theirInstanceCount <= 0)
    {
        OrientedPictures::Free(Images(), 8);
        pTheirImageUp = pTheirImageRight = pTheirImageDown = pTheirImageLeft = nullptr;
    }
}

void FinishTile::Reset()
{
    Tile::Reset();
    itsFinished = 0;
    itsRedrawNeeded = 0;
}

void FinishTile::Timer(TDC& dc)
{
    if (!itsRedrawNeeded)
        return;
    RedrawUnderBall(dc);
    itsRedrawNeeded = 0;
}

void FinishTile::ProcessNewContact(Ball* ball, int side)
{
    // A corner is split into its two sides of the arena, the vertical one first; each is
    // turned into the tile frame once, so the open side's rim and the closed sides each
    // act as they do on their own.
    int vertical;
    int horizontal;
    if (CornerSides(side, vertical, horizontal))
    {
        ProcessNewContact(ball, vertical);
        ProcessNewContact(ball, horizontal);
        pItsSite->GetStats()->EventStartFreeFall(ball);
        return;
    }
    if (side < 0 || side > 7)
    {
        BlockTile::ProcessNewContact(ball, side); // reports the bad side, leaves the ball
        return;
    }
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    ProcessLocalSide(ball, UnRotateDirection(CurrentOrientation(), side));
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
}

void FinishTile::ProcessLocalSide(Ball* ball, int localSide)
{
    if (localSide != 0)
    {
        BlockTile::ProcessNewContact(ball, localSide);
        return;
    }
    long vx = std::labs(long(ball->SpeedX()));
    long vy = std::labs(long(ball->SpeedY()));
    bool mayEnter = (vy >= 50 || vx <= 370) && ball->OffsetX() >= 4250 && ball->OffsetX() <= 5750;
    if (!mayEnter)
    {
        BlockTile::ProcessNewContact(ball, 0);
        return;
    }
    if (vx > 50 && vy < 50)
        ball->SpeedY(-double(long(std::fabs(ball->SpeedX() / 4))));
    ball->SpeedX(0);
    ball->OffsetX(5000);
}

void FinishTile::BallExit(TDC&) {}

void FinishTile::SaveThySelf(std::ostream& os)
{
    Tile::SaveThySelf(os);
}

void FinishTile::LoadThySelf(std::istream& is)
{
    Tile::LoadThySelf(is);
}

void FinishTile::Process(Ball* ball)
{
    if (itsFinished)
    {
        ball->SetSpeed(0, 0);
        return;
    }
    Tile::Process(ball);
    if (ball->Tile() == itsArenaPosition)
    {
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        ProcessInFinishTrough(ball);
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
}

void FinishTile::ProcessInFinishTrough(Ball* ball)
{
    ball->OffsetX(5000);
    ball->SpeedX(0);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
    if (ball->OffsetY() > 5000)
    {
        ball->OffsetY(5000);
        ball->SpeedY(0);
        itsFinished = 1;
        itsRedrawNeeded = 1;
        pItsSite->GetStats()->EventSuccessfulFinish();
        pItsSite->SuccessfulFinish();
    }
}

void FinishTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageUp)
    {
        OrientedPictures::Load(dc, Images(), sgFiles, 8, itsPixelRect.Size());
    }
    bool out = itsFinished != 0;
    pTheirImageUp = out ? pTheirImageOutUp : pTheirImageInUp;
    pTheirImageRight = out ? pTheirImageOutRight : pTheirImageInRight;
    pTheirImageDown = out ? pTheirImageOutDown : pTheirImageInDown;
    pTheirImageLeft = out ? pTheirImageOutLeft : pTheirImageInLeft;
    OrientedPictures::DrawTurned(dc, topLeft, CurrentOrientation(), pTheirImageUp, pTheirImageRight,
                                 pTheirImageDown, pTheirImageLeft);
}

void FinishTile::SetPixelRect(TRect rect)
{
    itsPixelRect = rect;
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 8,
                                 TSize(rect.right - rect.left, rect.bottom - rect.top));
}

void FinishTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play("blockbnc.wav", 0, 0);
}
