/*
 * Stores no check state itself: both calls go to the dialog by control id.
 */
#include "platform/TCheckBox.h"

#include "platform/TDialog.h"

void TCheckBox::SetCheck(int check)
{
    GetDialog()->CheckDlgButton(GetId(), check);
}

int TCheckBox::GetCheck() const
{
    return GetDialog()->IsDlgButtonChecked(GetId());
}
