#pragma once

#include "tiles/TroughTile.h"

/// A bar across the tile from the left side to the right side with a stem from the centre down
/// to the bottom side (tile frame); a ball on the bar drops into the stem when its speed along
/// the bar is small against the pull down the stem.
class TeeTile : public TroughTile
{
public:
    TeeTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kTeeTile; }
    /// A ball crossing the centre drops into the stem when its speed along the bar is
    /// less than 50 times the pull down the stem; elsewhere it is kept on its arm.
    void ProcessInTrough(Ball* ball) override;
};
