/*
 * Shows a bumper's power as a percentage and writes it back to the tile in offset units per
 * update, either when OK passes the range check or straight from the Defaults button.
 */
#include "shell/PropertiesBumperDialog.h"

#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "tiles/BumperTile.h"
#include "tiles/TileKinds.h"

PropertiesBumperDialog::PropertiesBumperDialog(TWindow* parent, BumperTile* tile, int x, int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kBumper), pItsBumperTile(tile)
{
    OnCommand(IDC_DEFAULTS, [this] { CmDefaultsButton(); });
}

void PropertiesBumperDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(IDC_BUMPER_POWER_LABEL, Tr("Power (0 - 100%):"));
    SetPower(pItsBumperTile->Power());
}

bool PropertiesBumperDialog::CanClose()
{
    double percent = GetNumber(IDC_BUMPER_POWER);
    // Written so that "nan" fails too.
    if (!(percent >= 0.0 && percent <= 100.0))
    {
        TryAgain(Tr("Power must be between 0 and 100 Percent"));
        return false;
    }
    // The inverse of SetPower: 40 percent becomes 40 * 925 / 100 = 370 offset units per update. A
    // refused value returns earlier and leaves the tile as it was.
    pItsBumperTile->Power(percent * kFullPower / 100.0);
    return true;
}

void PropertiesBumperDialog::SetPower(double power)
{
    SetNumber(IDC_BUMPER_POWER, power * 100.0 / kFullPower);
}

void PropertiesBumperDialog::CmDefaultsButton()
{
    pItsBumperTile->Power(BumperTile::kDefaultPower);
    SetPower(BumperTile::kDefaultPower);
}
