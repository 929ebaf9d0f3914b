#include "platform/TClientDC.h"

#include "platform/TWindow.h"

TClientDC::TClientDC(TWindow& window) : TDC(window.Surface()), itsWindow(window) {}

TClientDC::~TClientDC()
{
    // Every drawing operation marks what it changed: nothing marked is nothing to show (an
    // idle window's timer ticks present nothing).
    if (!itsMarked)
        return;
    const TRect shown = itsChanged.Intersection(itsWindow.GetClientRect());
    if (!shown.IsEmpty())
        itsWindow.ShowSurface(shown);
}

void TClientDC::Invalidate(const TRect& rect)
{
    if (rect.IsEmpty())
        return;
    itsChanged = itsMarked ? itsChanged.Union(rect) : rect;
    itsMarked = true;
}
