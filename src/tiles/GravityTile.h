#pragma once

#include "ball/Ball.h"
#include "tiles/Tile.h"

#include <cmath>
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
    /// The strongest pull (100 % in the properties dialog); strengths lie between
    /// -kFullStrength (a push) and kFullStrength.
    static constexpr double kFullStrength = 50.0;
    /// The widest range, in tiles; ranges lie between 0 and this many tiles.
    static constexpr int kMaxRangeTiles = 18;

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
        x = Ball::WholeUnits(double(ball.Tile().x) * 10000 + ball.OffsetX());
        y = Ball::WholeUnits(double(ball.Tile().y) * 10000 + ball.OffsetY());
    }
    /// What a tile's pull needs, gathered where an update reads it: the arena's gravity
    /// field keeps these, in its lists, for the tiles that can reach each square.
    struct Pull
    {
        /// The tile's centre in whole offset units from the corner of the grid.
        double centreX;
        double centreY;
        /// The squared distance beyond which the ball is out of reach (OutOfReach).
        double outOfReach;
        double range;
        double strength;

        /// Adds the pull on a ball at (x, y), whole offset units from the corner of the
        /// grid, to the speed (vx, vy), each component limited.
        [[gnu::always_inline]] void AddTo(double x, double y, double& vx, double& vy) const
        {
            // Seen from the tile the ball's offsets are whole units and may lie far outside
            // the tile (Ball::NormalizeOnTile re-expresses them so); the ball itself is not
            // moved. Every term here is a whole number far inside the doubles' exact range,
            // so the centre's sum is taken once, not every update.
            TCoord d(centreX - x, centreY - y);
            const double squared = d.x * d.x + d.y * d.y;
            if (squared > outOfReach)
                return;
            double dist = std::sqrt(squared);
            if (range < dist)
                return;
            dist = dist / 10000.0;
            if (dist < 0.25)
                dist = 0.25;
            d.SetMagnitude(strength / dist);
            vx = Ball::Limit(vx + d.x);
            vy = Ball::Limit(vy + d.y);
        }
    };
    /// The tile's pull as its place, reach and strength are now.
    Pull PullNow() const;
    /// Each of `pulls` in their order on `ball`, for a ball at (x, y) as BallPosition gives
    /// it. Inlined into the update that calls it.
    [[gnu::always_inline]] static void ApplyPulls(const std::vector<Pull>& pulls, std::int32_t x,
                                                  std::int32_t y, Ball& ball)
    {
        // The speed stays in registers from tile to tile: each pull still adds to the speed
        // the one before left, and limits it, in the same order.
        double vx = ball.SpeedX();
        double vy = ball.SpeedY();
        const double bx = double(x);
        const double by = double(y);
        for (const Pull& pull : pulls)
            pull.AddTo(bx, by, vx, vy);
        ball.SetLimitedSpeed(vx, vy);
    }

    /// A pushing tile (negative strength) shows its own picture, arrows pointing out.
    int PictureIndex() override { return itsStrength < 0 ? 1 : 0; }

    /// Offset units per update, per update, at one tile from the centre; negative pushes.
    double Strength() const { return itsStrength; }
    void Strength(double strength);
    /// Reach in offset units from the centre. A change is told to the arena, as one of the
    /// strength is.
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
