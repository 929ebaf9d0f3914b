#pragma once

#include "platform/TGadgetWindow.h"

/// A horizontal bar of buttons and separators.
class TControlBar : public TGadgetWindow
{
public:
    enum TTileDirection
    {
        Horizontal,
        Vertical,
    };

    /// A bar on `parent` with `font` (owned; null: the default 10-point font).
    explicit TControlBar(TWindow* parent, TTileDirection direction = Horizontal,
                         TGadgetWindowFont* font = nullptr)
        : TGadgetWindow(parent, font), itsDirection(direction)
    {
    }
    TTileDirection Direction() const { return itsDirection; }

private:
    TTileDirection itsDirection;
};
