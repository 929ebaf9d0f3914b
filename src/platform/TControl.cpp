/*
 * Looks the control up by id each time, keeping no pointer.
 */
#include "platform/TControl.h"

#include "platform/TDialog.h"

ControlState* TControl::State() const
{
    return pItsDialog->Control(itsId);
}

void TControl::Changed() const
{
    pItsDialog->ControlChanged(itsId);
}
