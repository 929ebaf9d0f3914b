#include "tiles/BlockTile.h"

#include "tiles/TileSite.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "platform/MessageBox.h"
#include "scoring/Stats.h"

#include <cstdlib>
#include <string>

std::int16_t BlockTile::theirInstanceCount = 0;
Image* BlockTile::pTheirImage = nullptr;

BlockTile::BlockTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound)
{
    ++theirInstanceCount;
}

BlockTile::~BlockTile()
{
    if (--theirInstanceCount <= 0)
    {
        delete pTheirImage;
        pTheirImage = nullptr;
    }
}

void BlockTile::ProcessNewContact(Ball* ball, int side)
{
    int vertical;
    int horizontal;
    if (side >= 0 && side <= 3)
    {
        BounceOffSide(ball, side);
        // The component across the side loses a fifth; both rub.
        if (side == 0 || side == 2)
            ball->SpeedY(ball->SpeedY() * 80 / 100);
        else
            ball->SpeedX(ball->SpeedX() * 80 / 100);
        ball->ApplyFrictionX(4.0);
        ball->ApplyFrictionY(4.0);
    }
    else if (CornerSides(side, vertical, horizontal))
    {
        // A corner is both of its sides, the vertical one first.
        ProcessNewContact(ball, vertical);
        ProcessNewContact(ball, horizontal);
    }
    else
    {
        MessageBox(nullptr,
                   "Invalid Direction in BlockTile::ProcessNewContact " + std::to_string(side) +
                       "\n",
                   "Hey", MB_OK);
    }
    pItsSite->GetStats()->EventStartFreeFall(ball);
}

void BlockTile::Process(Ball*) {}

void BlockTile::LoadAndDrawImage(TDC& dc, TPoint topLeft)
{
    if (!pTheirImage)
    {
        std::string picture = QVFuncs::ArtPath("block8.bmp");
        std::string mask = QVFuncs::ArtPath("block1.bmp");
        pTheirImage = new Image(dc, picture.c_str(), mask.c_str());
        pTheirImage->Resize(itsPixelRect.Size());
    }
    pTheirImage->Draw(dc, topLeft, nullptr);
}

void BlockTile::SetPixelRect(TRect rect)
{
    itsPixelRect = rect;
    if (pTheirImage)
        pTheirImage->Resize(TSize(rect.right - rect.left, rect.bottom - rect.top));
}

void BlockTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play("blockbnc.wav", 0, 0);
}
