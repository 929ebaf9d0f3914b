#pragma once

#include "shell/PropertiesTileDialog.h"

class WormHoleTile;

/// The properties of a wormhole: its place in the sequence the ball jumps along.
class PropertiesWormHoleDialog : public PropertiesTileDialog
{
public:
    /// A dialog on TileDialogName::kWormHole for `tile` (not owned).
    PropertiesWormHoleDialog(TWindow* parent, WormHoleTile* tile, int x, int y);

    /// Also shows the tile's sequence number (IDC_WORMHOLE_NUMBER).
    void SetupWindow() override;

private:
    WormHoleTile* pItsWormHoleTile;
};
