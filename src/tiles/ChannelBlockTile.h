#pragma once

#include "tiles/BlockTile.h"

/// A block with a channel from the middle of one side (the top of its tile frame) to its
/// centre: the start and the finish tile. To a ball outside it is a block; a ball inside
/// is guided along the channel in the tile frame. It shows one of four turned pictures,
/// waiting or lit, and redraws itself on the timer tick after it asked to.
class ChannelBlockTile : public BlockTile
{
public:
    using BlockTile::BlockTile;

    // The tile interface.
    /// Notes the redraw (the ball kept on top) when one was asked for.
    bool Timer() override;
    /// Moves the ball and, while it lies in this tile, guides it in the tile frame.
    void Process(Ball* ball) override;
    /// The waiting or the lit picture of the current orientation; an orientation outside
    /// 0–3 draws nothing.
    int PictureIndex() override;

protected:
    /// Guides a ball inside the tile; called in the tile frame, once per update.
    virtual void ProcessInChannel(Ball* ball) = 0;
    /// The lit picture is shown.
    virtual bool Lit() const = 0;
    /// Keeps the ball on the channel; at or past the centre it stops there (true).
    static bool GuideToCentre(Ball* ball);
    /// The picture has changed: the tile is redrawn on the next tick.
    void AskForRedraw();

    std::int16_t itsRedrawNeeded = 0;
};
