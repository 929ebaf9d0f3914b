/*
 * Edits the start tile's speed in tiles per second, while the tile stores offset units per update.
 * SetSpeed and GetSpeed are the two directions of that conversion, so the check and the store work
 * in the tile's units, and only the limits shown to the player are converted separately.
 */
#include "shell/PropertiesStartDialog.h"

#include "ball/QVFuncs.h"
#include "platform/Translate.h"
#include "shell/CommandIds.h"
#include "tiles/StartTile.h"
#include "tiles/TileKinds.h"

PropertiesStartDialog::PropertiesStartDialog(TWindow* parent, StartTile* tile, int x, int y)
    : PropertiesTileDialog(parent, tile, x, y, TileDialogName::kStart), pItsStartTile(tile)
{
    OnCommand(IDC_DEFAULTS, [this] { CmDefaultsButton(); });
}

void PropertiesStartDialog::SetupWindow()
{
    PropertiesTileDialog::SetupWindow();
    SetDlgItemText(IDC_START_SPEED_LABEL,
                   TrArgs("Start Speed (0 - %1):",
                          {FormatNumber(QVFuncs::OffsetsPerUpdateToTilesPerSec(kMaxSpeed))}));
    SetSpeed(pItsStartTile->StartSpeed());
}

bool PropertiesStartDialog::CanClose()
{
    // Already converted, so the check below compares offset units per update. It tests against
    // kAcceptedMaxSpeed, while the label and the message show kMaxSpeed; a change of limit
    // concerns both constants.
    double speed = GetSpeed();
    // Written so that "nan" fails too.
    if (!(speed >= 0.0 && speed <= kAcceptedMaxSpeed))
    {
        TryAgain(TrArgs(
            "Speed must be between %1 and %2",
            {FormatNumber(0.0), FormatNumber(QVFuncs::OffsetsPerUpdateToTilesPerSec(kMaxSpeed))}));
        return false;
    }
    pItsStartTile->StartSpeed(speed);
    return true;
}

void PropertiesStartDialog::SetSpeed(double speed)
{
    SetNumber(IDC_START_SPEED, QVFuncs::OffsetsPerUpdateToTilesPerSec(speed));
}

double PropertiesStartDialog::GetSpeed() const
{
    return QVFuncs::TilesPerSecToOffsetsPerUpdate(GetNumber(IDC_START_SPEED));
}

void PropertiesStartDialog::CmDefaultsButton()
{
    // The default is in the tile's own units, so it is stored unconverted.
    pItsStartTile->StartSpeed(StartTile::kDefaultStartSpeed);
    SetSpeed(StartTile::kDefaultStartSpeed);
}
