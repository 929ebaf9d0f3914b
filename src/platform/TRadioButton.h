#pragma once

#include "platform/TCheckBox.h"

/// A radio button; the automatic ones of a group are checked one at a time by the user.
class TRadioButton : public TCheckBox
{
public:
    TRadioButton(TDialog* parent, int id) : TCheckBox(parent, id) {}
};
