/*
 * Pulls the ball by a strength that fades with distance, using Pull's arithmetic from the header.
 * itsOutOfReach is derived from itsRange and lets a squared distance rule a ball out before any
 * root is taken, so the two must change together through Range(). The setters tell the site, when
 * there is one, that gravity has changed.
 */
#include "tiles/GravityTile.h"

#include "ball/Ball.h"
#include "tiles/TileRecord.h"
#include "tiles/TileSite.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__)
const GravityTile::PairConstant GravityTile::kSignBits{-0.0, -0.0};
const GravityTile::PairConstant GravityTile::kLimits{Ball::kSpeedLimit, Ball::kSpeedLimit};
const GravityTile::PairConstant GravityTile::kLowLimits{-Ball::kSpeedLimit, -Ball::kSpeedLimit};
const GravityTile::PairConstant GravityTile::kTileUnits{10000.0, 10000.0};
#endif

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
    // Set directly, since the Range() call that follows reports the change for both.
    itsStrength = record.reals[0];
    Range(record.reals[1]);
}

void GravityTile::Strength(double strength)
{
    itsStrength = strength;
    if (pItsSite)
        pItsSite->GravityChanged();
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
    // No squared distance is below 0, so -1 rules out every ball.
    if (range < 0)
        return -1;
    // Up to 2^50 units the root of (range + 1)^2 or more stays above the range however it
    // is rounded; larger, infinite or undefined reaches are always tested in full.
    if (range >= 0 && range < 0x1p50)
        return (range + 1) * (range + 1);
    // Infinity never rules a ball out early, which leaves the decision to Pull's exact range test.
    return std::numeric_limits<double>::infinity();
}

void GravityTile::ApplyGravity()
{
    std::int32_t x;
    std::int32_t y;
    BallPosition(*pItsSite->GetBall(), x, y);
    ApplyGravityAt(x, y);
}

void GravityTile::ApplyGravityAt(std::int32_t x, std::int32_t y)
{
    Ball* ball = pItsSite->GetBall();
    double vx = ball->SpeedX();
    double vy = ball->SpeedY();
    PullNow().AddTo(double(x), double(y), vx, vy);
    ball->SetLimitedSpeed(vx, vy);
}

GravityTile::Pull GravityTile::PullNow() const
{
    // The centre lies half a tile in: column 2 gives 2 * 10000 + 5000 = 25000.
    return {double(itsArenaPosition.x) * 10000 + 5000, double(itsArenaPosition.y) * 10000 + 5000,
            itsOutOfReach, itsRange, itsStrength};
}
