#pragma once

#include "shell/PropertiesTileDialog.h"
#include "tiles/StartTile.h"

/// The properties of the start tile: the launch speed in tiles per second.
class PropertiesStartDialog : public PropertiesTileDialog
{
public:
    /// The top of the launch speed shown in the label, offset units per update (6.00
    /// tiles per second), and the top accepted: the start tile's own limits.
    static constexpr double kMaxSpeed = StartTile::kMaxStartSpeed;
    static constexpr double kAcceptedMaxSpeed = StartTile::kAcceptedMaxStartSpeed;

    /// A dialog on TileDialogName::kStart for `tile` (not owned).
    PropertiesStartDialog(TWindow* parent, StartTile* tile, int x, int y);

    void SetupWindow() override;
    /// OK: refuses a speed outside 0 to kAcceptedMaxSpeed with a "Try Again" box; else
    /// stores it.
    bool CanClose() override;

    /// Shows `speed` (offset units per update) in tiles per second in its edit (IDC_START_SPEED).
    void SetSpeed(double speed);
    /// The speed typed into edit 105, converted to offset units per update.
    double GetSpeed() const;
    /// Defaults: stores a new start tile's speed in the tile at once and shows it.
    void CmDefaultsButton();

private:
    StartTile* pItsStartTile;
};
