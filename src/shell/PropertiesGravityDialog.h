#pragma once

#include "shell/PropertiesTileDialog.h"
#include "tiles/GravityTile.h"

/// The properties of a gravity tile: its strength in percent of the strongest pull (50;
/// negative values push) and its range in tiles.
class PropertiesGravityDialog : public PropertiesTileDialog
{
public:
    /// The strongest pull (100 %) and the widest range in tiles: the gravity tile's own
    /// limits.
    static constexpr double kFullStrength = GravityTile::kFullStrength;
    static constexpr int kMaxRange = GravityTile::kMaxRangeTiles;

    /// A dialog on TileDialogName::kGravity for `tile` (not owned).
    PropertiesGravityDialog(TWindow* parent, GravityTile* tile, int x, int y);

    void SetupWindow() override;
    /// OK: refuses a strength outside −100–100 %, then a range outside 0–18 tiles, each with
    /// a "Try Again" box; stores both only when both pass.
    bool CanClose() override;

    /// Shows `strength` in percent in its edit (IDC_GRAVITY_STRENGTH).
    void SetStrength(double strength);
    /// Shows `range` (offset units) in tiles in its edit (IDC_GRAVITY_RANGE).
    void SetRange(double range);
    /// Defaults: stores a new gravity tile's range and strength in the tile at once and shows them.
    void CmDefaultsButton();

private:
    GravityTile* pItsGravityTile;
};
