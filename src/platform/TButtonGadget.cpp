/*
 * Keeps a button's state and tells its bar, if it has one, only when a value really changes; a
 * click changes the state first and routes the command after, so handlers see the new state.
 */
#include "platform/TButtonGadget.h"

#include "platform/TApplication.h"
#include "platform/TGadgetWindow.h"

TButtonGadget::TButtonGadget(int bitmapId, int id, TType type, bool enabled, TState state)
    : TGadget(id), itsBitmapId(bitmapId), itsType(type), itsState(state), itsEnabled(enabled)
{
}

void TButtonGadget::SetButtonState(TState state)
{
    // The rest of the group is released even when this button is already down.
    if (state == Down && itsType == Exclusive && Window())
        Window()->ReleaseExclusive(this);
    if (itsState == state)
        return;
    itsState = state;
    if (Window())
        Window()->StatesChanged();
}

void TButtonGadget::SetEnabled(bool enabled)
{
    if (itsEnabled == enabled)
        return;
    itsEnabled = enabled;
    if (Window())
        Window()->StatesChanged();
}

void TButtonGadget::SetQuarterTurns(int turns)
{
    // C++ remainders keep the sign: -1 gives -1, then 3; 5 gives 1.
    turns = ((turns % 4) + 4) % 4;
    if (itsTurns == turns)
        return;
    itsTurns = turns;
    if (Window())
        Window()->StatesChanged();
}

void TButtonGadget::Activate()
{
    if (!itsEnabled)
        return;
    if (itsType == NonExclusive)
        SetButtonState(itsState == Down ? Up : Down);
    else if (itsType == Exclusive)
        SetButtonState(Down);
    if (TApplication* app = TApplication::Current())
        app->RouteCommand(unsigned(GetId()));
}
