#pragma once

#include "platform/TDialog.h"

#include <string>

class Tile;

/// The "Tile Properties" dialog of a tile: shows the tile's type name and opens beside the
/// clicked tile. The plain form (empty, block, finish and cross tiles) has "O.K." and
/// Cancel; the derived dialogs add the settings of their tile kinds.
class PropertiesTileDialog : public TDialog
{
public:
    /// A dialog on the resource `resourceName` for `tile` (not owned). (x, y) is the main
    /// window's position on the screen, or (0, 0) while it is maximised.
    PropertiesTileDialog(TWindow* parent, Tile* tile, int x, int y, const char* resourceName);
    ~PropertiesTileDialog() override;

    /// Fills the controls, shows the type name and moves the dialog to the tile's pixel
    /// position relative to (x, y), kept inside the screen.
    void SetupWindow() override;

    /// The number at the start of `text`, read as decimal: leading blanks and a sign are
    /// allowed, "nan" and "inf" read as themselves (and so fail every range check), text
    /// without a leading number reads as 0. Independent of the locale.
    static double ReadNumber(const char* text);
    /// `value` with two decimals ("%.2f"), independent of the locale.
    static std::string FormatNumber(double value);

protected:
    /// The number typed into edit `id` (its first 255 characters).
    double GetNumber(int id) const;
    /// Writes `value` with two decimals into edit `id`.
    void SetNumber(int id, double value);
    /// Shows `message` in a "Try Again" box owned by the dialog.
    void TryAgain(const std::string& message);

    Tile* pItsTile;
    int itsX;
    int itsY;
};
