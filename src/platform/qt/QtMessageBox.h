#pragma once

#include "platform/MessageBox.h"

/// Message boxes and the beep on Qt.
class QtMessageBox : public MessageBoxBackend
{
public:
    int Show(TWindow* owner, const std::string& text, const std::string& caption,
             unsigned flags) override;
    void Beep(unsigned type) override;
};
