#pragma once

#include "tiles/Tile.h"

/// Open space: the ball rolls through freely and only the background shows.
class EmptyTile : public Tile
{
public:
    EmptyTile(TileSite* arenaManager, QV_Sound* sound);

    int Type() override { return kEmptyTile; }
};
