#pragma once

#include "tiles/Tile.h"

/// A solid tile: the ball bounces off its four sides and corners with damping and friction.
class BlockTile : public Tile
{
public:
    BlockTile(TileSite* arenaManager, QV_Sound* sound);

    void ProcessNewContact(Ball* ball, int side) override;
    /// The ball never moves inside a block.
    void Process(Ball* ball) override;
    int Type() override { return kBlockTile; }
    /// Plays "blockbnc.wav" when |speed| truncated is greater than 50.
    void BounceSound(double speed) final;
    /// The edge bounces of every solid tile, with the block's sound; final, so that a
    /// block's contact calls them directly.
    void BounceUpOffTileEdge(Ball* ball) final { BounceSound(ReflectOffEdge<false, true>(ball)); }
    void BounceLeftOffTileEdge(Ball* ball) final { BounceSound(ReflectOffEdge<true, true>(ball)); }
    void BounceDownOffTileEdge(Ball* ball) final
    {
        BounceSound(ReflectOffEdge<false, false>(ball));
    }
    void BounceRightOffTileEdge(Ball* ball) final
    {
        BounceSound(ReflectOffEdge<true, false>(ball));
    }
};
