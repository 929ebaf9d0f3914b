/*
 * Edits a trough's rotation setting alone: TransferData fills the button group from the tile or
 * writes the selection back, after the base class has handled the same direction.
 */
#include "shell/PropertiesTroughDialog.h"

#include "tiles/TileKinds.h"
#include "tiles/TroughTile.h"

PropertiesTroughDialog::PropertiesTroughDialog(TWindow* parent, TroughTile* tile, int x, int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kTrough), pItsTroughTile(tile),
      itsRotationButtons(this)
{
}

void PropertiesTroughDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
}

void PropertiesTroughDialog::TransferData(int direction)
{
    PropertiesTileDialog::TransferData(direction);
    if (direction == tdSetData)
        itsRotationButtons.Show(*pItsTroughTile);
    else
        itsRotationButtons.Store(*pItsTroughTile);
}
