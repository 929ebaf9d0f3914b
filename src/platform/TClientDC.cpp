/*
 * Draws on a window's surface and shows the result when destroyed.
 */
#include "platform/TClientDC.h"

#include "platform/TWindow.h"

TClientDC::TClientDC(TWindow& window) : TDC(window.Surface()), itsWindow(window) {}

TClientDC::~TClientDC()
{
    TRect all = itsWindow.GetClientRect();
    // Without any marked area the whole client area is shown, otherwise only the marked part
    // inside it.
    TRect shown = itsMarked ? itsChanged.Intersection(all) : all;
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
