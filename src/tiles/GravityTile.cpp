#include "tiles/GravityTile.h"

#include "ball/Ball.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <cmath>

GravityTile::GravityTile(TileSite* arenaManager, QV_Sound* sound) : Tile(arenaManager, sound) {}

void GravityTile::SaveThySelf(TileRecord& record)
{
    Tile::SaveThySelf(record);
    record.reals[0] = itsStrength;
    record.reals[1] = itsRange;
}

void GravityTile::LoadThySelf(const TileRecord& record)
{
    Tile::LoadThySelf(record);
    itsStrength = record.reals[0];
    itsRange = record.reals[1];
}

void GravityTile::ApplyGravity()
{
    Ball* ball = pItsSite->GetBall();

    // Seen from this tile the ball's offsets are whole units and may lie far outside the
    // tile. The ball's own offsets may lie outside its tile too (after a chain of wall
    // bounces), so normalising it back would move it to another tile: restore both the
    // tile and the offsets exactly instead.
    TCoordLong ownTile = ball->Tile();
    TCoord ownOffset = ball->Offset();
    ball->NormalizeOnTile(itsArenaPosition);
    double relX = ball->OffsetX();
    double relY = ball->OffsetY();
    ball->SetTile(ownTile);
    ball->SetOffset(ownOffset.x, ownOffset.y);

    TCoord d(5000.0 - relX, 5000.0 - relY);
    double dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (itsRange < dist)
        return;
    dist = dist / 10000.0;
    if (dist < 0.25)
        dist = 0.25;
    d.SetMagnitude(itsStrength / dist);
    ball->SpeedX(ball->SpeedX() + d.x);
    ball->SpeedY(ball->SpeedY() + d.y);
}
