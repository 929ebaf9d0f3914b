#pragma once

#include "tiles/TroughTile.h"

/// A horizontal and a vertical channel crossing at the tile centre; a ball passing the centre
/// changes channel when the pull across its path is large against its speed along it.
class CrossTile : public TroughTile
{
public:
    CrossTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kCrossTile; }
    /// A ball crossing the centre turns into the other channel when its speed along its
    /// own is less than 50 times the pull across it; elsewhere it is kept on its channel.
    void ProcessInTrough(Ball* ball) override;
};
