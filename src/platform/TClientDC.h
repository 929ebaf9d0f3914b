#pragma once

#include "platform/TDC.h"

class TWindow;

/// A context drawing straight onto a window's client surface. When it closes, the parts
/// marked with Invalidate (which every drawing operation of TDC calls; who draws pixels
/// directly marks them too) are shown on the screen, and nothing when none were marked.
class TClientDC : public TDC
{
public:
    explicit TClientDC(TWindow& window);
    ~TClientDC() override;

    void Invalidate(const TRect& rect) override;

private:
    TWindow& itsWindow;
    TRect itsChanged;
    bool itsMarked = false;
};
