#include "tiles/StartTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "scoring/Stats.h"
#include "tiles/OrientedPictures.h"
#include "tiles/TileDialogs.h"

#include <cstdlib>
#include <istream>
#include <ostream>

std::int16_t StartTile::theirInstanceCount = 0;
Image* StartTile::pTheirImageInUp = nullptr;
Image* StartTile::pTheirImageInRight = nullptr;
Image* StartTile::pTheirImageInDown = nullptr;
Image* StartTile::pTheirImageInLeft = nullptr;
Image* StartTile::pTheirImageOutUp = nullptr;
Image* StartTile::pTheirImageOutRight = nullptr;
Image* StartTile::pTheirImageOutDown = nullptr;
Image* StartTile::pTheirImageOutLeft = nullptr;
Image* StartTile::pTheirImageUp = nullptr;
Image* StartTile::pTheirImageRight = nullptr;
Image* StartTile::pTheirImageDown = nullptr;
Image* StartTile::pTheirImageLeft = nullptr;

namespace
{
// In (up, right, down, left), then out; all share one mask.
const char* const sgFiles[8][2] = {
    {"Start8iu.bmp", "Start1.bmp"}, {"Start8ir.bmp", "Start1.bmp"}, {"Start8id.bmp", "Start1.bmp"},
    {"Start8iL.bmp", "Start1.bmp"}, {"Start8ou.bmp", "Start1.bmp"}, {"Start8or.bmp", "Start1.bmp"},
    {"Start8od.bmp", "Start1.bmp"}, {"Start8oL.bmp", "Start1.bmp"},
};

} // namespace

Image** const* StartTile::Images()
{
    static Image** const images[8] = {
        &pTheirImageInUp,  &pTheirImageInRight,  &pTheirImageInDown,  &pTheirImageInLeft,
        &pTheirImageOutUp, &pTheirImageOutRight, &pTheirImageOutDown, &pTheirImageOutLeft};
    return images;
}

StartTile::StartTile(TileSite* arenaManager, QV_Sound* sound) : BlockTile(arenaManager, sound)
{
    ++theirInstanceCount;
}

StartTile::~StartTile()
{
    if (--theirInstanceCount <= 0)
    {
        OrientedPictures::Free(Images(), 8);
        pTheirImageUp = pTheirImageRight = pTheirImageDown = pTheirImageLeft = nullptr;
    }
}

void StartTile::Reset()
{
    Tile::Reset();
    itsLaunched = 0;
    itsLaunchDelay = 0;
}

void StartTile::Timer(TDC& dc)
{
    if (!itsRedrawNeeded)
        return;
    RedrawUnderBall(dc);
    itsRedrawNeeded = 0;
}

void StartTile::BallExit(TDC&)
{
    pItsSite->GetStats()->EventStartFreeFall(pItsSite->GetBall());
}

void StartTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, "IDD_START_TILE_PROPERTIES", parent, x, y);
}

void StartTile::SaveThySelf(std::ostream& os)
{
    Tile::SaveThySelf(os);
    os << ' ' << static_cast<long double>(itsStartSpeed);
}

void StartTile::LoadThySelf(std::istream& is)
{
    Tile::LoadThySelf(is);
    is >> itsStartSpeed;
}

void StartTile::Process(Ball* ball)
{
    Tile::Process(ball);
    if (ball->Tile() == itsArenaPosition)
    {
        ball->Rotate(CurrentOrientation(), itsArenaPosition);
        ProcessInStartTrough(ball);
        ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    }
}

void StartTile::ProcessInStartTrough(Ball* ball)
{
    if (!itsLaunched)
    {
        itsLaunchDelay = 2;
        itsLaunched = 1;
        itsRedrawNeeded = 1;
        return;
    }
    ball->OffsetX(5000);
    ball->SpeedX(0);
    ball->ApplyFrictionX(1.0);
    ball->ApplyFrictionY(1.0);
    if (ball->OffsetY() > 5000)
    {
        ball->OffsetY(5000);
        ball->SpeedY(0);
    }
    if (itsLaunchDelay != 0)
        --itsLaunchDelay;
    else
    {
        ball->SpeedY(-itsStartSpeed);
        pItsSound->Play("start.wav", 3, 0);
    }
}

void StartTile::PositionBall(Ball* ball)
{
    ball->SetTile(itsArenaPosition);
    ball->Rotate(CurrentOrientation(), itsArenaPosition);
    ball->SetOffset(5000, 1000);
    ball->UnRotate(CurrentOrientation(), itsArenaPosition);
    ball->SetSpeed(0, 0);
    Stats* stats = pItsSite->GetStats();
    stats->EventStartFreeFall(ball);
    stats->EventEndFreeFall();
}

void StartTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageInUp)
    {
        OrientedPictures::Load(dc, Images(), sgFiles, 8, itsPixelRect.Size());
    }
    bool out = itsLaunched != 0;
    pTheirImageUp = out ? pTheirImageOutUp : pTheirImageInUp;
    pTheirImageRight = out ? pTheirImageOutRight : pTheirImageInRight;
    pTheirImageDown = out ? pTheirImageOutDown : pTheirImageInDown;
    pTheirImageLeft = out ? pTheirImageOutLeft : pTheirImageInLeft;
    OrientedPictures::DrawTurned(dc, topLeft, CurrentOrientation(), pTheirImageUp, pTheirImageRight,
                                 pTheirImageDown, pTheirImageLeft);
}

void StartTile::SetPixelRect(TRect rect)
{
    itsPixelRect = rect;
    if (pTheirImageUp)
        OrientedPictures::Resize(Images(), 8,
                                 TSize(rect.right - rect.left, rect.bottom - rect.top));
}

void StartTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play("blockbnc.wav", 0, 0);
}
