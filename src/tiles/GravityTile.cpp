#include "tiles/GravityTile.h"

#include "ball/Ball.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <cmath>
#include <limits>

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
    Range(record.reals[1]);
}

void GravityTile::Range(double range)
{
    itsRange = range;
    itsOutOfReach = OutOfReach(range);
    if (pItsSite)
        pItsSite->GravityChanged();
}

double GravityTile::OutOfReach(double range)
{
    if (range < 0)
        return -1;
    // Up to 2^50 units the root of (range + 1)^2 or more stays above the range however it
    // is rounded; larger, infinite or undefined reaches are always tested in full.
    if (range >= 0 && range < 0x1p50)
        return (range + 1) * (range + 1);
    return std::numeric_limits<double>::infinity();
}

void GravityTile::ApplyGravity()
{
    std::int32_t x;
    std::int32_t y;
    BallPosition(*pItsSite->GetBall(), x, y);
    ApplyGravityAt(x, y);
}

void GravityTile::ApplyGravityAt(const std::vector<GravityTile*>& tiles, std::int32_t x,
                                 std::int32_t y)
{
    for (GravityTile* tile : tiles)
        tile->ApplyGravityAt(x, y);
}

void GravityTile::ApplyGravityAt(std::int32_t x, std::int32_t y)
{
    // Seen from this tile the ball's offsets are whole units and may lie far outside the
    // tile (Ball::NormalizeOnTile re-expresses them so); the ball itself is not moved.
    double relX = double(x) - double(itsArenaPosition.x) * 10000;
    double relY = double(y) - double(itsArenaPosition.y) * 10000;
    TCoord d(5000.0 - relX, 5000.0 - relY);
    double squared = d.x * d.x + d.y * d.y;
    if (squared > itsOutOfReach)
        return;
    double dist = std::sqrt(squared);
    if (itsRange < dist)
        return;
    dist = dist / 10000.0;
    if (dist < 0.25)
        dist = 0.25;
    d.SetMagnitude(itsStrength / dist);
    Ball* ball = pItsSite->GetBall();
    ball->SpeedX(ball->SpeedX() + d.x);
    ball->SpeedY(ball->SpeedY() + d.y);
}
