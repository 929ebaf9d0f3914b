/*
 * Reflects and kicks the ball at a contact, then runs the light from the timer. ProcessNewContact
 * only sets itsHit and asks for ticks; Timer turns that into the lit picture and later puts it
 * out, so the picture changes on ticks alone.
 */
#include "tiles/BumperTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "scoring/Stats.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgBumper("bumper.wav");
} // namespace

BumperTile::BumperTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}

bool BumperTile::Timer()
{
    // After a hit the first tick lights the bumper with itsOutTicks 1, the second counts that down
    // to 0 and the third puts the light out. A new hit while lit starts the count again.
    if (itsHit)
    {
        itsBumperOut = 1;
        NoteRedraw();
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
            NoteRedraw();
        }
    }
    return itsHit != 0 || itsBumperOut != 0;
}

void BumperTile::ProcessNewContact(Ball* ball, int side)
{
    TakeSolidContact(ball, side, "BumperTile",
                     [&](int s)
                     {
                         // The bounce comes first, as the kick adds to the reflected speed: on
                         // side 0 a SpeedY of -300 becomes -500 at the default power of 200,
                         // before friction.
                         BounceOffSide(ball, s);
                         // The kick pushes the ball on away from the side it hit.
                         switch (s)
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
                     });
    itsHit = 1;
    pItsSite->StartTicking(this);
    pItsSite->GetStats()->EventStartFreeFall(ball);
}

void BumperTile::SaveThySelf(TileRecord& record)
{
    Tile::SaveThySelf(record);
    record.reals[0] = itsPower;
}

void BumperTile::LoadThySelf(const TileRecord& record)
{
    Tile::LoadThySelf(record);
    itsPower = record.reals[0];
}

void BumperTile::Process(Ball*) {}

void BumperTile::BounceSound(double)
{
    pItsSound->Play(sgBumper, 3, 0);
}
