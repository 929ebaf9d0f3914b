#include "tiles/BlockTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "scoring/Stats.h"
#include "tiles/TileSite.h"

#include <cstdlib>

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgBlockBounce("blockbnc.wav");
} // namespace

BlockTile::BlockTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}

void BlockTile::ProcessNewContact(Ball* ball, int side)
{
    TakeSolidContact(ball, side, "BlockTile",
                     [&](int s)
                     {
                         // The component across the side loses a fifth (which keeps it in
                         // the speed range); both rub.
                         switch (s)
                         {
                         case 0:
                             BounceUpOffTileEdge(ball);
                             ball->SetLimitedSpeedY(ball->SpeedY() * 80 / 100);
                             break;
                         case 1:
                             BounceRightOffTileEdge(ball);
                             ball->SetLimitedSpeedX(ball->SpeedX() * 80 / 100);
                             break;
                         case 2:
                             BounceDownOffTileEdge(ball);
                             ball->SetLimitedSpeedY(ball->SpeedY() * 80 / 100);
                             break;
                         default:
                             BounceLeftOffTileEdge(ball);
                             ball->SetLimitedSpeedX(ball->SpeedX() * 80 / 100);
                             break;
                         }
                         ball->ApplyFrictionX(4.0);
                         ball->ApplyFrictionY(4.0);
                     });
    pItsSite->GetStats()->EventStartFreeFall(ball);
}

void BlockTile::Process(Ball*) {}

void BlockTile::BounceSound(double speed)
{
    if (std::labs(long(speed)) > 50)
        pItsSound->Play(sgBlockBounce, 0, 0);
}
