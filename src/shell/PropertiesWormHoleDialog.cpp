/*
 * Shows a wormhole's place in the sequence, read from the tile when the dialog is set up; nothing
 * here writes the number back to the tile.
 */
#include "shell/PropertiesWormHoleDialog.h"

#include "shell/CommandIds.h"
#include "tiles/TileKinds.h"
#include "tiles/WormHoleTile.h"

#include <string>

PropertiesWormHoleDialog::PropertiesWormHoleDialog(TWindow* parent, WormHoleTile* tile, int x,
                                                   int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kWormHole), pItsWormHoleTile(tile)
{
}

void PropertiesWormHoleDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(IDC_WORMHOLE_NUMBER, std::to_string(pItsWormHoleTile->GetListNumber()));
}
