#pragma once

#include "shell/PropertiesTileDialog.h"

class StartTile;

/// The properties of the start tile: the launch speed in tiles per second.
class PropertiesStartDialog : public PropertiesTileDialog
{
public:
    /// The top of the launch speed shown in the label, offset units per update (6.00
    /// tiles per second).
    static constexpr double kMaxSpeed = 1111.0;
    /// The top accepted: 3 % above kMaxSpeed, so that a little over the shown top passes.
    static constexpr double kAcceptedMaxSpeed = 1144.33;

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
