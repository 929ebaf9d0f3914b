/*
 * Stores the status line's text and hint, announcing each change.
 */
#include "platform/TMessageBar.h"

void TMessageBar::SetText(const std::string& text)
{
    itsText = text;
    StatesChanged();
}

void TMessageBar::SetHintText(const std::string& hint)
{
    itsHint = hint;
    StatesChanged();
}
