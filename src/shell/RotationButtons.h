#pragma once

#include "platform/TRadioButton.h"

class Tile;

/// The "Tile Rotation" group of a trough's properties dialog: the radio buttons "No
/// Rotation" (IDC_NO_ROTATION), "90 Deg. Clockwise" (IDC_CLOCKWISE), "90 Deg.
/// Counter-Clockwise" (IDC_COUNTER_CLOCKWISE) and "180 Deg." (IDC_HALF_TURN), and how they
/// show and set the tile's rotate-after-pass mode.
class RotationButtons
{
public:
    explicit RotationButtons(TDialog* dialog);

    /// The button of rotation mode `mode` (0 none, 1 half turn, 2 clockwise, 3 counter-
    /// clockwise); 0 for a mode outside 0–3.
    static int ButtonOfMode(int mode);
    /// Selects the button of `tile`'s rotation mode and clears the others.
    void Show(const Tile& tile);
    /// Stores in `tile` the mode of the first selected button in the order no rotation,
    /// half turn, clockwise, counter-clockwise; with none selected the tile keeps its mode.
    void Store(Tile& tile) const;

private:
    TRadioButton itsNoRotation;
    TRadioButton itsHalfTurn;
    TRadioButton itsClockwise;
    TRadioButton itsCounterClockwise;
};
