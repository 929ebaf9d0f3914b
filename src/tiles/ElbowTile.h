#pragma once

#include "tiles/TroughTile.h"

/// A channel that turns the ball through a right angle at the tile centre: in its tile frame
/// from the top side down to the centre and from there out to the left side.
class ElbowTile : public TroughTile
{
public:
    ElbowTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kElbowTile; }
    /// A ball past the centre on either arm stops at the corner and, if it was moving along
    /// that arm, turns into the other one.
    void ProcessInTrough(Ball* ball) override;
};
