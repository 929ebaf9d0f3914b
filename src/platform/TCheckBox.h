/*
 * A check box handle whose state lives in the dialog; Check sets 1.
 */
#pragma once

#include "platform/TControl.h"

/// A check box.
class TCheckBox : public TControl
{
public:
    TCheckBox(TDialog* parent, int id) : TControl(parent, id) {}

    void Check() { SetCheck(1); }
    void SetCheck(int check);
    int GetCheck() const;
};
