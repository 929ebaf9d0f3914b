#include "shell/PropertiesBumperDialog.h"

#include "tiles/BumperTile.h"

PropertiesBumperDialog::PropertiesBumperDialog(TWindow* parent, BumperTile* tile, int x, int y)
    : PropertiesTileDialog(parent, tile, x, y, "IDD_BUMPER_TILE_PROPERTIES"), pItsBumperTile(tile)
{
    OnCommand(116, [this] { CmDefaultsButton(); });
}

void PropertiesBumperDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(108, "Power (0 - 100%):");
    SetPower(pItsBumperTile->Power());
}

bool PropertiesBumperDialog::CanClose()
{
    double percent = GetNumber(107);
    // Written so that "nan" fails too.
    if (!(percent >= 0.0 && percent <= 100.0))
    {
        TryAgain("Power must be between 0 and 100 Percent");
        return false;
    }
    pItsBumperTile->Power(percent * kFullPower / 100.0);
    return true;
}

void PropertiesBumperDialog::SetPower(double power) { SetNumber(107, power * 100.0 / kFullPower); }

void PropertiesBumperDialog::CmDefaultsButton()
{
    pItsBumperTile->Power(BumperTile::kDefaultPower);
    SetPower(BumperTile::kDefaultPower);
}
