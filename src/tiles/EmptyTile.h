#pragma once

#include "tiles/Tile.h"

/// Open space: the ball rolls through freely and only the background shows.
class EmptyTile : public Tile
{
public:
    EmptyTile(TileSite* arenaManager, QV_Sound* sound);

    void LoadAndDrawImage(TDC& dc, TPoint topLeft) override;
    int Type() override { return kEmptyTile; }
    const char* TypeName() override { return "Empty Tile"; }
};
