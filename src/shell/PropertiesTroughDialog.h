#pragma once

#include "shell/PropertiesTileDialog.h"
#include "shell/RotationButtons.h"

class TroughTile;

/// The properties of the elbow, double elbow, tee and ramp troughs: the rotate-after-pass
/// setting in the group "Tile Rotation", stored when "O.K." is pressed.
class PropertiesTroughDialog : public PropertiesTileDialog
{
public:
    /// A dialog on TileDialogName::kTrough for `tile` (not owned).
    PropertiesTroughDialog(TWindow* parent, TroughTile* tile, int x, int y);

    void SetupWindow() override;
    /// Selects the button of the tile's rotation mode (tdSetData), or stores the mode of the
    /// selected button in the tile (tdGetData).
    void TransferData(int direction) override;

private:
    TroughTile* pItsTroughTile;
    RotationButtons itsRotationButtons;
};
