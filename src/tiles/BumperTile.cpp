#include "tiles/BumperTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "platform/MessageBox.h"
#include "scoring/Stats.h"
#include "tiles/TileDialogs.h"

#include <istream>
#include <ostream>
#include <string>

std::int16_t BumperTile::theirInstanceCount = 0;
Image* BumperTile::pTheirImageIn = nullptr;
Image* BumperTile::pTheirImageOut = nullptr;

BumperTile::BumperTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound)
{
    ++theirInstanceCount;
}

BumperTile::~BumperTile()
{
    if (--theirInstanceCount <= 0)
    {
        delete pTheirImageIn;
        delete pTheirImageOut;
        pTheirImageIn = nullptr;
        pTheirImageOut = nullptr;
    }
}

void BumperTile::Timer(TDC& dc)
{
    if (itsHit)
    {
        itsBumperOut = 1;
        RedrawUnderBall(dc);
        itsHit = 0;
        itsOutTicks = 1;
    }
    else if (itsBumperOut == 1)
    {
        if (itsOutTicks != 0)
            --itsOutTicks;
        else
        {
            itsBumperOut = 0;
            RedrawUnderBall(dc);
        }
    }
}

void BumperTile::ProcessNewContact(Ball* ball, int side)
{
    int vertical;
    int horizontal;
    if (side >= 0 && side <= 3)
    {
        BounceOffSide(ball, side);
        // The kick pushes the ball on away from the side it hit.
        switch (side)
        {
        case 0:
            ball->SpeedY(ball->SpeedY() - itsPower);
            break;
        case 1:
            ball->SpeedX(ball->SpeedX() + itsPower);
            break;
        case 2:
            ball->SpeedY(ball->SpeedY() + itsPower);
            break;
        case 3:
            ball->SpeedX(ball->SpeedX() - itsPower);
            break;
        }
        ball->ApplyFrictionX(4.0);
        ball->ApplyFrictionY(4.0);
    }
    else if (CornerSides(side, vertical, horizontal))
    {
        ProcessNewContact(ball, vertical);
        ProcessNewContact(ball, horizontal);
    }
    else
    {
        MessageBox(nullptr,
                   "Invalid Direction in BumperTile::ProcessNewContact " + std::to_string(side) +
                       "\n",
                   "Hey", MB_OK);
    }
    itsHit = 1;
    pItsSite->GetStats()->EventStartFreeFall(ball);
}

void BumperTile::PropertiesDialog(TWindow* parent, int x, int y)
{
    ExecuteTileDialog(*this, "IDD_BUMPER_TILE_PROPERTIES", parent, x, y);
}

void BumperTile::SaveThySelf(std::ostream& os)
{
    Tile::SaveThySelf(os);
    os << ' ' << static_cast<long double>(itsPower);
}

void BumperTile::LoadThySelf(std::istream& is)
{
    Tile::LoadThySelf(is);
    is >> itsPower;
}

void BumperTile::Process(Ball*) {}

void BumperTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImageIn)
    {
        TSize size = itsPixelRect.Size();
        pTheirImageIn = new Image(dc, QVFuncs::ArtPath("bumperi8.bmp").c_str(),
                                  QVFuncs::ArtPath("bumperi1.bmp").c_str());
        pTheirImageIn->Resize(size);
        pTheirImageOut = new Image(dc, QVFuncs::ArtPath("bumpero8.bmp").c_str(),
                                   QVFuncs::ArtPath("bumpero1.bmp").c_str());
        pTheirImageOut->Resize(size);
    }
    (itsBumperOut ? pTheirImageOut : pTheirImageIn)->Draw(dc, topLeft, nullptr);
}

void BumperTile::SetPixelRect(TRect rect)
{
    Tile::SetPixelRect(rect);
    if (pTheirImageIn)
    {
        pTheirImageIn->Resize(rect.Size());
        pTheirImageOut->Resize(rect.Size());
    }
}

void BumperTile::BounceSound(double)
{
    pItsSound->Play("bumper.wav", 3, 0);
}
