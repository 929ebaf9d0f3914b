#pragma once

#include "shell/PropertiesTileDialog.h"
#include "shell/RotationButtons.h"
#include "tiles/StraightTile.h"

/// The properties of a straight trough: its booster power in percent of the strongest
/// boost (925 offset units per update) and its rotate-after-pass setting.
class PropertiesStraightDialog : public PropertiesTileDialog
{
public:
    /// The strongest boost, offset units per update (100 %): the straight trough's own limit.
    static constexpr double kFullPower = StraightTile::kFullPower;

    /// A dialog on TileDialogName::kStraight for `tile` (not owned).
    PropertiesStraightDialog(TWindow* parent, StraightTile* tile, int x, int y);

    void SetupWindow() override;
    /// Selects the button of the tile's rotation mode (tdSetData), or stores the mode of the
    /// selected button in the tile (tdGetData).
    void TransferData(int direction) override;
    /// OK: refuses a power outside 0–100 % with a "Try Again" box; else stores it.
    bool CanClose() override;

    /// Shows `power` (offset units per update) in percent in its edit (IDC_BOOSTER_POWER).
    void SetPower(double power);
    /// Defaults: no boost and no rotation, stored in the tile at once and shown.
    void CmDefaultsButton();

private:
    StraightTile* pItsStraightTile;
    RotationButtons itsRotationButtons;
};
