/*
 * Translates between a tile's rotation mode and four radio buttons, which are found in the dialog
 * by their ids. Show goes from mode to button through ButtonOfMode, and Store goes back by testing
 * the buttons in mode order. The two orders must stay in agreement, or a dialog opened and closed
 * with OK would change the tile.
 */
#include "shell/RotationButtons.h"

#include "platform/TDialog.h"
#include "shell/CommandIds.h"
#include "tiles/Tile.h"

RotationButtons::RotationButtons(TDialog* dialog)
    : itsNoRotation(dialog, IDC_NO_ROTATION), itsHalfTurn(dialog, IDC_HALF_TURN),
      itsClockwise(dialog, IDC_CLOCKWISE), itsCounterClockwise(dialog, IDC_COUNTER_CLOCKWISE)
{
}

int RotationButtons::ButtonOfMode(int mode)
{
    switch (mode)
    {
    case 0:
        return IDC_NO_ROTATION;
    case 1:
        return IDC_HALF_TURN;
    case 2:
        return IDC_CLOCKWISE;
    case 3:
        return IDC_COUNTER_CLOCKWISE;
    default:
        return 0;
    }
}

void RotationButtons::Show(const Tile& tile)
{
    // A mode outside 0 to 3 gives 0, the id of no button, so all four are cleared.
    int selected = ButtonOfMode(tile.RotationMode());
    for (TRadioButton* b : {&itsNoRotation, &itsHalfTurn, &itsClockwise, &itsCounterClockwise})
        b->SetCheck(b->GetId() == selected ? BF_CHECKED : BF_UNCHECKED);
}

void RotationButtons::Store(Tile& tile) const
{
    // The order of the buttons is the order of the modes 0, 1, 2, 3.
    const TRadioButton* inModeOrder[] = {&itsNoRotation, &itsHalfTurn, &itsClockwise,
                                         &itsCounterClockwise};
    for (int mode = 0; mode < 4; ++mode)
        if (inModeOrder[mode]->GetCheck() == BF_CHECKED)
        {
            tile.RotationMode(mode);
            return;
        }
}
