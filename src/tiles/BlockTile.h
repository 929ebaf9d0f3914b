#pragma once

#include "media/QV_Sound.h"
#include "media/SoundName.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"
#include "tiles/TileSite.h"

#include <cstdlib>

/// A solid tile: the ball bounces off its four sides and corners with damping and friction.
class BlockTile : public Tile
{
public:
    BlockTile(TileSite* arenaManager, QV_Sound* sound);

    void ProcessNewContact(Ball* ball, int side) override;
    /// ProcessNewContact itself, for a caller that knows the tile's class leaves that hook
    /// as the block has it (Tile::kBlockContact): the update inlines it where it finds the
    /// contact, without the virtual call.
    [[gnu::always_inline]] void TakeBlockContact(Ball* ball, int side)
    {
        // As TakeSolidContact frames it.
        int vertical;
        int horizontal;
        if (side >= 0 && side <= 3)
            SideContact(ball, side);
        else if (CornerSides(side, vertical, horizontal))
        {
            ProcessNewContact(ball, vertical);
            ProcessNewContact(ball, horizontal);
        }
        else
            ReportImpossibleSide("BlockTile", side);
        pItsSite->GetStats()->EventStartFreeFall(ball);
    }
    /// The ball never moves inside a block.
    void Process(Ball* ball) override;
    int Type() override { return kBlockTile; }
    /// Plays "blockbnc.wav" when |speed| truncated is greater than 50.
    void BounceSound(double speed) final
    {
        if (std::labs(long(speed)) > 50)
            pItsSound->Play(sgBounce, 0, 0);
    }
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

private:
    /// "blockbnc.wav", resolved once.
    static const SoundName sgBounce;
    /// The bounce off side `s` (0–3): the component across the side loses a fifth (which
    /// keeps it in the speed range); both rub.
    [[gnu::always_inline]] void SideContact(Ball* ball, int s)
    {
        switch (s)
        {
        case 0:
            BounceUpOffTileEdge(ball);
            ball->SetLimitedSpeedY(ball->SpeedY() * 80 / 100);
            break;
        case 1:
            BounceRightOffTileEdge(ball);
            ball->SetLimitedSpeedX(ball->SpeedX() * 80 / 100);
            break;
        case 2:
            BounceDownOffTileEdge(ball);
            ball->SetLimitedSpeedY(ball->SpeedY() * 80 / 100);
            break;
        default:
            BounceLeftOffTileEdge(ball);
            ball->SetLimitedSpeedX(ball->SpeedX() * 80 / 100);
            break;
        }
        ball->ApplyFrictionX(4.0);
        ball->ApplyFrictionY(4.0);
    }
};
