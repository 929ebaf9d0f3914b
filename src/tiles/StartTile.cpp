#include "tiles/StartTile.h"

#include "core/ArenaManager.h"
#include "core/Ball.h"
#include "core/QVFuncs.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "scoring/Stats.h"
#include "tiles/TileDialogs.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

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

StartTile::StartTile(ArenaManager* arenaManager, QV_Sound* sound) : BlockTile(arenaManager, sound)
{
    ++theirInstanceCount;
}

StartTile::~StartTile()
{
    if (--theirInstanceCount <= 0)
    {
        for (Image** p : {&pTheirImageInUp, &pTheirImageInRight, &pTheirImageInDown,
                          &pTheirImageInLeft, &pTheirImageOutUp, &pTheirImageOutRight,
                          &pTheirImageOutDown, &pTheirImageOutLeft})
        {
            delete *p;
            *p = nullptr;
        }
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
    Ball* ball = pItsArenaManager->GetBall();
    ball->Hide(dc);
    DrawThySelf(dc);
    ball->Show(dc);
    itsRedrawNeeded = 0;
}

void StartTile::BallExit(TDC&)
{
    pItsArenaManager->GetStats()->EventStartFreeFall(pItsArenaManager->GetBall());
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
    Stats* stats = pItsArenaManager->GetStats();
    stats->EventStartFreeFall(ball);
    stats->EventEndFreeFall();
}

void StartTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageInUp)
    {
        std::string mask = QVFuncs::ArtPath("Start1.bmp");
        auto load = [&](const char* name) {
            std::string picture = QVFuncs::ArtPath(name);
            Image* image = new Image(dc, picture.c_str(), mask.c_str());
            image->Resize(itsPixelRect.Size());
            return image;
        };
        pTheirImageInUp = load("Start8iu.bmp");
        pTheirImageInRight = load("Start8ir.bmp");
        pTheirImageInDown = load("Start8id.bmp");
        pTheirImageInLeft = load("Start8iL.bmp");
        pTheirImageOutUp = load("Start8ou.bmp");
        pTheirImageOutRight = load("Start8or.bmp");
        pTheirImageOutDown = load("Start8od.bmp");
        pTheirImageOutLeft = load("Start8oL.bmp");
    }
    if (itsLaunched)
    {
        pTheirImageUp = pTheirImageOutUp;
        pTheirImageRight = pTheirImageOutRight;
        pTheirImageDown = pTheirImageOutDown;
        pTheirImageLeft = pTheirImageOutLeft;
    }
    else
    {
        pTheirImageUp = pTheirImageInUp;
        pTheirImageRight = pTheirImageInRight;
        pTheirImageDown = pTheirImageInDown;
        pTheirImageLeft = pTheirImageInLeft;
    }
    Image* const byOrientation[4] = {pTheirImageUp, pTheirImageRight, pTheirImageDown,
                                     pTheirImageLeft};
    int o = CurrentOrientation();
    if (o >= 0 && o < 4)
        byOrientation[o]->Draw(dc, topLeft, nullptr);
}

void StartTile::SetPixelRect(TRect rect)
{
    itsPixelRect = rect;
    if (pTheirImageUp)
        for (Image* image : {pTheirImageInUp, pTheirImageInRight, pTheirImageInDown,
                             pTheirImageInLeft, pTheirImageOutUp, pTheirImageOutRight,
                             pTheirImageOutDown, pTheirImageOutLeft})
            image->Resize(TSize(rect.right - rect.left, rect.bottom - rect.top));
}

void StartTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play("blockbnc.wav", 0, 0);
}
