/*
 * Lets the player edit a straight trough's boost as a percentage and its rotation through a button
 * group. Setup shows the tile's values; on OK, CanClose checks and stores the power, while the
 * rotation travels through TransferData in both directions. Defaults writes to the tile at once,
 * without waiting for OK.
 */
#include "shell/PropertiesStraightDialog.h"

#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "tiles/StraightTile.h"
#include "tiles/TileKinds.h"

PropertiesStraightDialog::PropertiesStraightDialog(TWindow* parent, StraightTile* tile, int x,
                                                   int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kStraight), pItsStraightTile(tile),
      itsRotationButtons(this)
{
    OnCommand(IDC_DEFAULTS, [this] { CmDefaultsButton(); });
}

void PropertiesStraightDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(IDC_BOOSTER_POWER_LABEL, Tr("Booster Power (0 - 100%):"));
    SetPower(pItsStraightTile->Power());
}

void PropertiesStraightDialog::TransferData(int direction)
{
    PropertiesTileDialog::TransferData(direction);
    if (direction == tdSetData)
        itsRotationButtons.Show(*pItsStraightTile);
    else
        itsRotationButtons.Store(*pItsStraightTile);
}

bool PropertiesStraightDialog::CanClose()
{
    double percent = GetNumber(IDC_BOOSTER_POWER);
    // Written so that "nan" fails too.
    if (!(percent >= 0.0 && percent <= 100.0))
    {
        TryAgain(Tr("Power must be between 0 and 100 Percent"));
        return false;
    }
    // With a strongest boost of 925, 40 percent is stored as 370, and SetPower turns 370 back into
    // 40.
    pItsStraightTile->Power(percent * kFullPower / 100.0);
    return true;
}

void PropertiesStraightDialog::SetPower(double power)
{
    SetNumber(IDC_BOOSTER_POWER, power * 100.0 / kFullPower);
}

void PropertiesStraightDialog::CmDefaultsButton()
{
    pItsStraightTile->Power(0.0);
    pItsStraightTile->RotationMode(0);
    SetPower(0.0);
    itsRotationButtons.Show(*pItsStraightTile);
}
