#pragma once

#include "ball/Ball.h"
#include "tiles/Tile.h"

#include <cstdint>
#include <vector>

/// Open space that pulls the ball toward its centre (pushes it away for a negative
/// strength) wherever the ball is within range, walls and other tiles notwithstanding.
/// The pull falls off as the inverse of the distance, is capped at a quarter tile from
/// the centre and ends sharply at the range.
class GravityTile : public Tile
{
public:
    /// Strength of a new tile: speed change per update at one tile from the centre.
    static constexpr double kDefaultStrength = 8.0;
    /// Range of a new tile in offset units (18 tiles).
    static constexpr double kDefaultRange = 180000.0;

    /// A tile of the default properties; neither pointer is owned.
    GravityTile(TileSite* arenaManager, QV_Sound* sound);

    // The tile interface.
    /// The tile fields, the strength and the range.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    int Type() override { return kGravityTile; }

    // Added after the tile interface.
    /// Adds this tile's pull to the arena's ball, once per update. The ball's position
    /// (tile and offsets) is left exactly as it was.
    virtual void ApplyGravity();
    /// The same for a ball whose position, in whole offset units from the corner of the
    /// grid, is (x, y): BallPosition() gives it, once for every gravity tile of an update.
    void ApplyGravityAt(std::int32_t x, std::int32_t y);
    /// The ball's position as ApplyGravityAt takes it: each axis's tile × 10000 plus its
    /// offset, the fraction dropped.
    static void BallPosition(const Ball& ball, std::int32_t& x, std::int32_t& y)
    {
        // As Ball::NormalizeOnTile takes it.
        x = std::int32_t(double(ball.Tile().x) * 10000 + ball.OffsetX());
        y = std::int32_t(double(ball.Tile().y) * 10000 + ball.OffsetY());
    }
    /// ApplyGravityAt(x, y) of each of `tiles`, in their order.
    static void ApplyGravityAt(const std::vector<GravityTile*>& tiles, std::int32_t x,
                               std::int32_t y);

    /// Offset units per update, per update, at one tile from the centre; negative pushes.
    double Strength() const { return itsStrength; }
    void Strength(double strength) { itsStrength = strength; }
    /// Reach in offset units from the centre. A change is told to the arena.
    double Range() const { return itsRange; }
    void Range(double range);

private:
    /// A squared distance beyond which the ball is out of reach: the root of anything
    /// larger exceeds the reach whatever its rounding (−1 for a negative reach, which never
    /// pulls; infinity where no such bound is taken).
    static double OutOfReach(double range);

    double itsStrength = kDefaultStrength;
    double itsRange = kDefaultRange;
    double itsOutOfReach = OutOfReach(kDefaultRange);
};
