#pragma once

#include "platform/TRadioButton.h"

class Tile;

/// The "Tile Rotation" group of a trough's properties dialog: the radio buttons 117 "No
/// Rotation", 118 "90 Deg. Clockwise", 119 "90 Deg. Counter-Clockwise" and 120 "180 Deg.",
/// and how they show and set the tile's rotate-after-pass mode.
class RotationButtons
{
public:
    explicit RotationButtons(TDialog* dialog);

    /// The button of rotation mode `mode` (0 none, 1 half turn, 2 clockwise, 3 counter-
    /// clockwise); 0 for a mode outside 0–3.
    static int ButtonOfMode(int mode);
    /// Selects the button of `tile`'s rotation mode and clears the others.
    void Show(const Tile& tile);
    /// Stores in `tile` the mode of the first selected button in the order 117, 120, 118,
    /// 119; with none selected the tile keeps its mode.
    void Store(Tile& tile) const;

private:
    TRadioButton itsNoRotation;
    TRadioButton itsHalfTurn;
    TRadioButton itsClockwise;
    TRadioButton itsCounterClockwise;
};
