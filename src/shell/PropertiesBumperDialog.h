#pragma once

#include "shell/PropertiesTileDialog.h"
#include "tiles/BumperTile.h"

/// The properties of a bumper: its power in percent of the strongest kick (925 offset
/// units per update).
class PropertiesBumperDialog : public PropertiesTileDialog
{
public:
    /// The strongest kick, offset units per update (100 %): the bumper's own limit.
    static constexpr double kFullPower = BumperTile::kFullPower;

    /// A dialog on TileDialogName::kBumper for `tile` (not owned).
    PropertiesBumperDialog(TWindow* parent, BumperTile* tile, int x, int y);

    void SetupWindow() override;
    /// OK: refuses a power outside 0–100 % with a "Try Again" box; else stores it.
    bool CanClose() override;

    /// Shows `power` (offset units per update) in percent in its edit (IDC_BUMPER_POWER).
    void SetPower(double power);
    /// Defaults: stores a new bumper's power in the tile at once and shows it.
    void CmDefaultsButton();

private:
    BumperTile* pItsBumperTile;
};
