#pragma once

#include "tiles/Tile.h"

class Image;

/// A solid tile: the ball bounces off its four sides and corners with damping and friction.
class BlockTile : public Tile
{
public:
    BlockTile(TileSite* arenaManager, QV_Sound* sound);
    ~BlockTile() override;

    void ProcessNewContact(Ball* ball, int side) override;
    void Process(Ball* ball) override;
    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kBlockTile; }
    const char* TypeName() override { return "Solid Block"; }
    void SetPixelRect(TRect rect) override;
    /// Plays "blockbnc.wav" when |speed| truncated is greater than 50.
    void BounceSound(double speed) override;

    static int InstanceCount() { return theirInstanceCount; }
    static Image* Picture() { return pTheirImage; }

private:
    static std::int16_t theirInstanceCount;
    static Image* pTheirImage;
};
