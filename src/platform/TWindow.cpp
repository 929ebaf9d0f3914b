/*
 * Keeps a window object usable with or without its peer, the window on the screen: without one,
 * geometry comes from Attr and a caption is only remembered. Painting is collected first:
 * InvalidateRect grows one pending rectangle, and HandlePaint later clears it and calls Paint on
 * the surface. A size change drops the surface, and Surface makes it again at the new size when it
 * is next needed.
 */
#include "platform/TWindow.h"

#include "platform/TApplication.h"
#include "platform/TDC.h"

TWindow::TWindow(TWindow* parent, const std::string& title) : pItsParent(parent), itsCaption(title)
{
}

TWindow::~TWindow()
{
    if (HasWindowSystem())
        GetWindowSystem().KillTimers(*this);
}

TApplication* TWindow::GetApplication() const
{
    return TApplication::Current();
}

bool TWindow::Create()
{
    if (IsWindow())
        return true;
    pItsPeer = GetWindowSystem().CreatePeer(*this);
    if (!pItsPeer)
        return false;
    // SetupWindow is virtual and may destroy the window again, so the peer is tested anew below
    // and the result tells whether it still exists.
    SetupWindow();
    // A child learns its first size right after creation, as the system's size event does.
    if (IsWindow() && GetKind() == Kind::Child)
        HandleResize(pItsPeer->ClientSize());
    return IsWindow();
}

void TWindow::Destroy(int)
{
    DestroyPeer();
}

void TWindow::DestroyPeer()
{
    // Timers are registered for this object rather than for its peer, so resetting the peer is not
    // relied on to end them.
    if (HasWindowSystem())
        GetWindowSystem().KillTimers(*this);
    pItsPeer.reset();
}

void TWindow::EvClose()
{
    if (CanClose())
        Destroy(0);
}

void TWindow::Show(int command)
{
    if (pItsPeer)
        pItsPeer->Show(command);
}

bool TWindow::IsWindowVisible() const
{
    return pItsPeer && pItsPeer->IsVisible();
}

void TWindow::SetCaption(const std::string& caption)
{
    itsCaption = caption;
    if (pItsPeer)
        pItsPeer->SetCaption(caption);
}

TRect TWindow::GetWindowRect() const
{
    if (pItsPeer)
        return pItsPeer->WindowRect();
    return TRect(TPoint(Attr.X, Attr.Y), TSize(Attr.W, Attr.H));
}

void TWindow::SetWindowPos(int x, int y, int w, int h, bool keepSize)
{
    if (keepSize)
    {
        // Read before Attr is overwritten: without a peer, the size to keep comes from Attr
        // itself.
        TRect r = GetWindowRect();
        w = r.Width();
        h = r.Height();
    }
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    if (pItsPeer)
        pItsPeer->SetWindowRect(TRect(TPoint(x, y), TSize(w, h)));
}

TRect TWindow::GetClientRect() const
{
    TSize size = pItsPeer ? pItsPeer->ClientSize() : TSize(Attr.W, Attr.H);
    return TRect(TPoint(0, 0), size);
}

bool TWindow::IsZoomed() const
{
    return pItsPeer && pItsPeer->IsZoomed();
}

bool TWindow::IsIconic() const
{
    return pItsPeer && pItsPeer->IsIconic();
}

void TWindow::SetTopmost()
{
    if (pItsPeer)
        pItsPeer->SetTopmost();
}

void TWindow::SetToolWindow()
{
    if (pItsPeer)
        pItsPeer->SetToolWindow();
}

void TWindow::Invalidate(bool erase)
{
    InvalidateRect(GetClientRect(), erase);
}

void TWindow::InvalidateRect(const TRect& rect, bool erase)
{
    if (!pItsPeer || rect.IsEmpty())
        return;
    // One bounding rectangle stands for all pending parts: (0, 0, 10, 10) and (20, 20, 30, 30)
    // become (0, 0, 30, 30), so the room between is painted too. An empty rectangle is replaced,
    // not joined, because Union would stretch the result to its corner at (0, 0). A single request
    // with erase makes the whole pending paint erase.
    itsPending = itsPending.IsEmpty() ? rect : itsPending.Union(rect);
    itsPendingErase = itsPendingErase || erase;
    pItsPeer->InvalidateRect(rect);
}

void TWindow::UpdateWindow()
{
    if (PaintPending())
        HandlePaint(itsPending);
}

void TWindow::Paint(TDC&, bool, TRect&) {}

TBitmap& TWindow::Surface()
{
    TSize size = GetClientRect().Size();
    if (itsSurface.Size() != size)
        itsSurface = TBitmap(size);
    return itsSurface;
}

void TWindow::HandleResize(TSize size, unsigned sizeType)
{
    // The new surface is made when it is first drawn on or shown: a frame that lays out its
    // bars one after another passes through sizes that are never painted.
    if (itsSurface.Size() != size)
        itsSurface = TBitmap(0, 0);
    EvSize(sizeType, size);
    Invalidate(true);
}

// The rectangle passed in is ignored: the whole pending part is painted, however little was asked
// for.
void TWindow::HandlePaint(const TRect&)
{
    if (itsPending.IsEmpty())
        return;
    TRect rect = itsPending.Intersection(GetClientRect());
    bool erase = itsPendingErase;
    // Cleared before Paint runs, so that an Invalidate made while painting stays pending for the
    // next round instead of being wiped out.
    itsPending = TRect();
    itsPendingErase = false;
    if (rect.IsEmpty())
        return;
    TDC dc(Surface());
    Paint(dc, erase, rect);
}

void TWindow::ShowSurface(const TRect& rect)
{
    if (pItsPeer)
        pItsPeer->ShowSurface(rect);
}

bool TWindow::SetTimer(unsigned id, unsigned ms)
{
    return GetWindowSystem().SetTimer(*this, id, ms);
}

void TWindow::KillTimer(unsigned id)
{
    if (HasWindowSystem())
        GetWindowSystem().KillTimer(*this, id);
}

void TWindow::EvTimer(unsigned) {}
void TWindow::EvSize(unsigned, TSize&) {}
void TWindow::EvLButtonDown(unsigned, TPoint&) {}
void TWindow::EvLButtonDblClk(unsigned, TPoint&) {}
void TWindow::EvLButtonUp(unsigned, TPoint&) {}
void TWindow::EvRButtonDown(unsigned, TPoint&) {}
void TWindow::EvRButtonDblClk(unsigned, TPoint&) {}
void TWindow::EvMouseMove(unsigned, TPoint&) {}
void TWindow::EvMButtonDown(unsigned, TPoint&) {}
void TWindow::EvMButtonUp(unsigned, TPoint&) {}
void TWindow::EvMouseWheel(unsigned, int, TPoint&) {}
void TWindow::EvMouseLeave() {}
void TWindow::EvScroll(int, int) {}

void TWindow::SetScrollBar(int bar, const TScrollBar& state)
{
    TScrollBar& kept = itsScrollBars[bar == SB_VERT ? 1 : 0];
    if (kept == state)
        return;
    // Stored before the peer is told: showing or hiding a bar changes the client area, and an
    // EvSize handler that sets the same state again then stops at the test above.
    kept = state;
    if (pItsPeer)
        pItsPeer->SetScrollBar(bar, state);
}

bool TWindow::EvKeyDown(unsigned, unsigned)
{
    return false;
}
void TWindow::EvSetFocus() {}
