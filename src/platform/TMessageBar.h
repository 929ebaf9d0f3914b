#pragma once

#include "platform/TGadgetWindow.h"

#include <string>

/// The status line: shows its text, or while there is one, the hint of the button or menu
/// item under the mouse.
class TMessageBar : public TGadgetWindow
{
public:
    explicit TMessageBar(TWindow* parent, TGadgetWindowFont* font = nullptr)
        : TGadgetWindow(parent, font)
    {
    }

    void SetText(const std::string& text);
    const std::string& GetText() const { return itsText; }
    /// Shows `hint` in place of the text; an empty hint shows the text again.
    void SetHintText(const std::string& hint);
    /// What the bar shows now.
    const std::string& Shown() const { return itsHint.empty() ? itsText : itsHint; }

private:
    std::string itsText;
    std::string itsHint;
};
