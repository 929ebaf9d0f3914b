#pragma once

#include "tiles/TroughTile.h"

/// A straight channel along the horizontal centre line of its tile frame that throws a held
/// ball leaving through its right-hand end 45 degrees up or down: the base of RampUpTile and
/// RampDownTile.
class RampTile : public TroughTile
{
public:
    /// `throwDown`: the ball is thrown downward (else upward). `shape` must outlive the tile.
    RampTile(TileSite* arenaManager, QV_Sound* sound, const TroughShape& shape, bool throwDown);

    /// A held ball leaving while it moves towards the right-hand end of the tile frame is
    /// thrown out at 45 degrees, its speed unchanged in magnitude; then it is released.
    void BallExit() override;
    /// Keeps a held ball on the centre line.
    void ProcessInTrough(Ball* ball) override;

    /// The ramp shape of one direction, its assertions in module `module`.
    static constexpr TroughShape Shape(const char* className, const char* module)
    {
        return {kOpenRight | kOpenLeft,
                WallReach::kBigQuadrants,
                true,
                className,
                module,
                60,
                67,
                false};
    }

private:
    bool itsThrowDown;
};
