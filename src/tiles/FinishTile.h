#pragma once

#include "tiles/ChannelBlockTile.h"

/// Catches a ball that drops into its open side and ends the run successfully; its other
/// sides are a block.
class FinishTile : public ChannelBlockTile
{
public:
    /// A tile of the default properties; neither pointer is owned.
    using ChannelBlockTile::ChannelBlockTile;

    void Reset() override;
    /// A contact on the open side's rim may let the ball in; a corner is split into its
    /// two arena sides, the vertical one first; the closed sides are a block.
    void ProcessNewContact(Ball* ball, int side) override;
    /// Once the ball is home it stays at rest.
    void Process(Ball* ball) override;
    int Type() override { return kFinishTile; }

    /// Guides the ball down the channel; at the centre the run ends successfully.
    void ProcessInFinishTrough(Ball* ball);
    bool Finished() const { return itsFinished != 0; }

protected:
    void ProcessInChannel(Ball* ball) override { ProcessInFinishTrough(ball); }
    bool Lit() const override { return itsFinished != 0; }

private:
    /// A contact on one side of the tile frame: the rim of the open side or a closed side.
    void ProcessLocalSide(Ball* ball, int localSide);

    std::int16_t itsFinished = 0;
};
