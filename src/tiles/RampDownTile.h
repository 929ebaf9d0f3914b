#pragma once

#include "tiles/RampTile.h"

/// A ramp that throws a held ball leaving through the right-hand end of its tile frame
/// 45 degrees downward.
class RampDownTile : public RampTile
{
public:
    RampDownTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kRampDownTile; }
};
