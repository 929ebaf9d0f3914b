#pragma once

#include "tiles/TroughTile.h"

/// Two channels meeting at the tile centre, in its tile frame one joining the top side to the
/// left side, the other the bottom side to the right side; the ball is reflected across the
/// diagonal from the top-right to the bottom-left corner as it passes the centre.
class DoubleElbowTile : public TroughTile
{
public:
    DoubleElbowTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kDoubleElbowTile; }
    /// A ball crossing a centre line is reflected across the diagonal into the other arm of
    /// its channel; elsewhere it is kept on its arm.
    void ProcessInTrough(Ball* ball) override;
};
