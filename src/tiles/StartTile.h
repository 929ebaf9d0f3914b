#pragma once

#include "tiles/ChannelBlockTile.h"

/// Holds the ball before a run and launches it out of its open side (the top of its tile
/// frame) at the start speed; to a ball outside it is a block on every side.
class StartTile : public ChannelBlockTile
{
public:
    static constexpr double kDefaultStartSpeed = 370.0;
    /// The top of the start speed the properties dialog shows, offset units per update
    /// (6.00 tiles per second).
    static constexpr double kMaxStartSpeed = 1111.0;
    /// The top it accepts: 3 % above kMaxStartSpeed, so that a little over the shown top
    /// passes. Start speeds lie between 0 and this.
    static constexpr double kAcceptedMaxStartSpeed = 1144.33;

    /// A tile of the default properties; neither pointer is owned.
    using ChannelBlockTile::ChannelBlockTile;

    void Reset() override;
    /// The ball leaving the tile starts a free fall.
    void BallExit() override;
    /// The tile fields and the start speed.
    void SaveThySelf(TileRecord& record) override;
    void LoadThySelf(const TileRecord& record) override;
    int Type() override { return kStartTile; }

    /// The first update in the tile lights it and waits; two more hold the ball at the
    /// centre, then every update launches it with the start speed.
    void ProcessInStartTrough(Ball* ball);
    /// Puts the ball in this tile, on the centre line 1000 units in from the open side, at rest.
    void PositionBall(Ball* ball);

    /// Launch speed in offset units per update.
    double StartSpeed() const { return itsStartSpeed; }
    void StartSpeed(double v) { itsStartSpeed = v; }
    bool Launched() const { return itsLaunched != 0; }
    int LaunchDelay() const { return itsLaunchDelay; }

protected:
    void ProcessInChannel(Ball* ball) override { ProcessInStartTrough(ball); }
    bool Lit() const override { return itsLaunched != 0; }

private:
    std::int16_t itsLaunched = 0;
    std::int16_t itsLaunchDelay = 0;
    double itsStartSpeed = kDefaultStartSpeed;
};
