#pragma once

#include "platform/TBitmap.h"
#include "platform/TEventHandler.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"
#include "platform/WindowSystem.h"

#include <memory>
#include <string>

class TApplication;
class TDC;

/// Modifier keys and buttons held during a mouse event.
enum MouseKeys : unsigned
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

/// The two scroll bars of a window.
enum ScrollBarId : int
{
    SB_HORZ = 0,
    SB_VERT = 1,
};

/// What a scroll bar shows: a picture `range` pixels long of which `page` pixels are in
/// view, from `pos` on (0 to range − page). A hidden bar takes no room.
struct TScrollBar
{
    bool shown = false;
    int range = 0;
    int page = 0;
    int pos = 0;
    bool operator==(const TScrollBar&) const = default;
};

/// Keys of EvKeyDown that are not characters (above 0xFF); letters (as capitals, Shift in the
/// modifier keys), digits and "[" "]" come as their characters.
enum VirtualKey : unsigned
{
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x125,
    VK_UP = 0x126,
    VK_RIGHT = 0x127,
    VK_DOWN = 0x128,
    VK_DELETE = 0x12E,
    VK_APPS = 0x15D, ///< the Menu key
    VK_F10 = 0x179,
};

/// Size types of EvSize.
enum SizeType : unsigned
{
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

/// Where and how a window is created: position and size in pixels (dialog templates give
/// theirs in dialog units, which the window system converts).
struct TWindowAttr
{
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

/// A window: the object lives on its own; its window on the screen exists from Create to
/// Destroy. Events come from the window system through the Handle... operations and reach
/// the Ev... handlers; commands go through the response table of TEventHandler.
class TWindow : public TEventHandler
{
public:
    enum class Kind
    {
        Child,  ///< a plain window, usually the client of a frame
        Frame,  ///< a main window with menu and bars
        Dialog, ///< a dialog built from a template
    };

    /// A window object with `parent` (not owned, may be null) and `title`.
    explicit TWindow(TWindow* parent = nullptr, const std::string& title = "");
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    virtual Kind GetKind() const { return Kind::Child; }
    TWindow* GetParent() const { return pItsParent; }
    void SetParent(TWindow* parent) { pItsParent = parent; }
    /// The application of the program (there is one).
    TApplication* GetApplication() const;

    /// Creates the window on the screen and runs SetupWindow; true when it exists.
    virtual bool Create();
    /// Runs once the window exists, before it is first shown.
    virtual void SetupWindow() {}
    /// Ends the window on the screen; the object stays. `retVal` ends a modal dialog.
    virtual void Destroy(int retVal = 0);
    bool IsWindow() const { return pItsPeer != nullptr; }
    /// Whether the window may close now.
    virtual bool CanClose() { return true; }
    /// The user asked to close the window (system menu, close button).
    virtual void EvClose();

    void Show(int command);
    bool IsWindowVisible() const;
    void SetCaption(const std::string& caption);
    const std::string& GetCaption() const { return itsCaption; }
    /// The outer rectangle on the screen; Attr's before the window exists.
    TRect GetWindowRect() const;
    /// Moves (and, unless `keepSize`, resizes) the window; before it exists, sets Attr.
    void SetWindowPos(int x, int y, int w, int h, bool keepSize = false);
    /// The client area, at (0, 0).
    TRect GetClientRect() const;
    bool IsZoomed() const;
    bool IsIconic() const;
    void SetTopmost();
    /// Keeps the window above its parent (only), as a tool window of it; see WindowPeer.
    void SetToolWindow();

    /// Asks for a paint of the whole client area (erase: paint the background too).
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    /// Paints what is pending now.
    void UpdateWindow();
    /// Draws `rect` of the client area into `dc` (the client surface).
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    /// The client surface: a 32-bit bitmap of the client size that the window shows.
    TBitmap& Surface();

    /// Shows scroll bar `bar` (SB_HORZ, SB_VERT) as `state` says; a shown or hidden bar
    /// changes the client area, which the window then hears of (EvSize).
    void SetScrollBar(int bar, const TScrollBar& state);
    const TScrollBar& ScrollBar(int bar) const { return itsScrollBars[bar == SB_VERT ? 1 : 0]; }

    /// Starts window timer `id`; false when the system has none left.
    bool SetTimer(unsigned id, unsigned ms);
    void KillTimer(unsigned id);

    // Events; the defaults do nothing.
    virtual void EvTimer(unsigned id);
    virtual void EvSize(unsigned sizeType, TSize& size);
    virtual void EvLButtonDown(unsigned modKeys, TPoint& point);
    virtual void EvLButtonDblClk(unsigned modKeys, TPoint& point);
    virtual void EvLButtonUp(unsigned modKeys, TPoint& point);
    virtual void EvRButtonDown(unsigned modKeys, TPoint& point);
    virtual void EvRButtonDblClk(unsigned modKeys, TPoint& point);
    virtual void EvMouseMove(unsigned modKeys, TPoint& point);
    virtual void EvMButtonDown(unsigned modKeys, TPoint& point);
    virtual void EvMButtonUp(unsigned modKeys, TPoint& point);
    /// The wheel turned by `delta` (120 a notch, more than one notch or a part of one at a
    /// time from some devices; positive away from the user) with the pointer at `point`.
    virtual void EvMouseWheel(unsigned modKeys, int delta, TPoint& point);
    /// The pointer has left the window.
    virtual void EvMouseLeave();
    /// The user moved scroll bar `bar` (SB_HORZ, SB_VERT) to `pos`.
    virtual void EvScroll(int bar, int pos);
    /// A key went down (a VirtualKey or a character) with `modKeys` (MK_SHIFT, MK_CONTROL)
    /// held; false when the window does nothing with it.
    virtual bool EvKeyDown(unsigned key, unsigned modKeys);
    virtual void EvSetFocus();

    // Called by the window system.
    /// The client area now has `size`: the surface follows, everything is to be painted.
    void HandleResize(TSize size, unsigned sizeType = SIZE_RESTORED);
    /// The window system shows `rect`: pending paints run first.
    void HandlePaint(const TRect& rect);
    /// The window was moved or resized by the user.
    virtual void HandlePlacement() {}
    /// Shows a changed part of the surface (TClientDC calls it).
    void ShowSurface(const TRect& rect);
    bool PaintPending() const { return !itsPending.IsEmpty(); }
    WindowPeer* Peer() const { return pItsPeer.get(); }

    TWindowAttr Attr;

protected:
    /// Removes the peer (the window on the screen goes away).
    void DestroyPeer();

private:
    TWindow* pItsParent;
    std::string itsCaption;
    std::unique_ptr<WindowPeer> pItsPeer;
    TBitmap itsSurface{0, 0};
    TRect itsPending;
    bool itsPendingErase = false;
    TScrollBar itsScrollBars[2];
};
