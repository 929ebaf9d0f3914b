/*
 * Edits a gravity tile's strength as a signed percentage and its range in tiles, while the tile
 * holds the strength on its own scale and the range in offset units. The setters convert for
 * display and CanClose converts back. Defaults writes to the tile directly, without passing
 * through the checks.
 */
#include "shell/PropertiesGravityDialog.h"

#include "ball/QVFuncs.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "tiles/GravityTile.h"
#include "tiles/TileKinds.h"

PropertiesGravityDialog::PropertiesGravityDialog(TWindow* parent, GravityTile* tile, int x, int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kGravity), pItsGravityTile(tile)
{
    OnCommand(IDC_DEFAULTS, [this] { CmDefaultsButton(); });
}

void PropertiesGravityDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(IDC_GRAVITY_STRENGTH_LABEL, Tr("Strength (-100 - 100%):"));
    SetStrength(pItsGravityTile->Strength());
    // The 18 is fixed text here, while the check and its message take kMaxRange, so a new limit
    // has to be entered in this label as well.
    SetDlgItemText(IDC_GRAVITY_RANGE_LABEL, Tr("Range (0 - 18):"));
    SetRange(pItsGravityTile->Range());
}

bool PropertiesGravityDialog::CanClose()
{
    // Both checks are written so that "nan" fails them.
    double percent = GetNumber(IDC_GRAVITY_STRENGTH);
    if (!(percent >= -100.0 && percent <= 100.0))
    {
        TryAgain(Tr("Strength must be between -100 and 100 Percent"));
        return false;
    }
    double tiles = GetNumber(IDC_GRAVITY_RANGE);
    if (!(tiles >= 0.0 && tiles <= kMaxRange))
    {
        TryAgain(TrArgs("Range must be between 0 and %1.", {std::to_string(kMaxRange)}));
        return false;
    }
    // Reached only after both fields pass, so a bad range never leaves a new strength behind. −40
    // percent becomes −40 * 50 / 100 = −20, a push.
    pItsGravityTile->Strength(percent * kFullStrength / 100.0);
    pItsGravityTile->Range(QVFuncs::TileUnitsToOffsetUnits(tiles));
    return true;
}

void PropertiesGravityDialog::SetStrength(double strength)
{
    SetNumber(IDC_GRAVITY_STRENGTH, strength * 100.0 / kFullStrength);
}

void PropertiesGravityDialog::SetRange(double range)
{
    SetNumber(IDC_GRAVITY_RANGE, double(QVFuncs::OffsetUnitsToTileUnits(range)));
}

void PropertiesGravityDialog::CmDefaultsButton()
{
    pItsGravityTile->Range(GravityTile::kDefaultRange);
    SetRange(GravityTile::kDefaultRange);
    pItsGravityTile->Strength(GravityTile::kDefaultStrength);
    SetStrength(GravityTile::kDefaultStrength);
}
