/*
 * Hands each contact on a solid block to the inline TakeBlockContact in the header and leaves the
 * ball alone in Process.
 */
#include "tiles/BlockTile.h"

#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "scoring/Stats.h"
#include "tiles/TileSite.h"

#include <cstdlib>

const SoundName BlockTile::sgBounce("blockbnc.wav");

BlockTile::BlockTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}

void BlockTile::ProcessNewContact(Ball* ball, int side)
{
    TakeBlockContact(ball, side);
}

void BlockTile::Process(Ball*) {}
