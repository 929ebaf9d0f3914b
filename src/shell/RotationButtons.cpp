#include "shell/RotationButtons.h"

#include "platform/TDialog.h"
#include "tiles/Tile.h"

RotationButtons::RotationButtons(TDialog* dialog)
    : itsNoRotation(dialog, 117), itsHalfTurn(dialog, 120), itsClockwise(dialog, 118),
      itsCounterClockwise(dialog, 119)
{
}

int RotationButtons::ButtonOfMode(int mode)
{
    switch (mode)
    {
    case 0:
        return 117;
    case 1:
        return 120;
    case 2:
        return 118;
    case 3:
        return 119;
    default:
        return 0;
    }
}

void RotationButtons::Show(const Tile& tile)
{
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
