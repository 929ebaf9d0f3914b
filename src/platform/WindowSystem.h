#pragma once

#include "platform/TRect.h"
#include "platform/TSize.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWindow;
struct TScrollBar;

/// Show commands of TWindow::Show.
enum ShowCommand
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_SHOWMINIMIZED = 6,
    SW_SHOWNA = 8,
};

/// The window system's side of one window. The window object keeps the program's state
/// (texts, button states, control contents); the peer shows it and reports what the user
/// does by calling the window object's Handle... and Ev... operations.
class WindowPeer
{
public:
    virtual ~WindowPeer() = default;

    virtual void Show(int command) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    /// The window's outer rectangle on the screen (left, top, width and height as placed).
    virtual TRect WindowRect() const = 0;
    virtual void SetWindowRect(const TRect& rect) = 0;
    virtual TSize ClientSize() const = 0;
    virtual bool IsZoomed() const = 0;
    virtual bool IsIconic() const = 0;
    /// Keeps the window above all windows that are not topmost.
    virtual void SetTopmost() = 0;
    /// Makes the window a tool window of its parent: above the parent only, not above other
    /// programs' windows, and without a button of its own in the task bar.
    virtual void SetToolWindow() {}

    /// A paint of `rect` is due: the peer calls TWindow::HandlePaint soon.
    virtual void InvalidateRect(const TRect& rect) = 0;
    /// The client surface changed in `rect` by direct drawing: show that part.
    virtual void ShowSurface(const TRect& rect) = 0;
    /// Shows scroll bar `bar` of a view as `state` says (see TWindow::SetScrollBar).
    virtual void SetScrollBar(int, const TScrollBar&) {}
    /// The screen's device pixels for each pixel of the desktop's layout where the window
    /// is shown (1, or 2 on many screens of high density); the client area is measured in
    /// device pixels.
    virtual double PixelRatio() const { return 1.0; }

    // Frames.
    /// Bars, gadgets, menu or client window were added or replaced.
    virtual void DecorationsChanged() {}
    /// Button states, enabling or the message bar's text changed.
    virtual void StatesChanged() {}
    virtual void SetIcon(const std::string&) {}
    virtual void DragAcceptFiles(bool) {}

    // Assistive technology.
    /// What a screen reader calls the window (`name`) and what it is for (`description`).
    virtual void SetAccessibleName(const std::string&, const std::string&) {}
    /// The part of the window under its keyboard cursor (a cell of a view), which a screen
    /// reader reads as the window's focused part: its name, description and place in the
    /// client area (client pixels). An empty name: there is none.
    virtual void SetAccessibleItem(const std::string&, const std::string&, const TRect&) {}

    // Dialogs.
    /// The program changed the content of control `id` (text, check, list).
    virtual void ControlChanged(int) {}
    /// Runs the dialog modally until EndModal; returns its result.
    virtual int RunModal() = 0;
    virtual void EndModal(int result) = 0;
};

/// What the file dialogs ask and answer.
struct FileDialogRequest
{
    bool save = false;
    std::string description; ///< "Quorvin Arena (*.QVA)"
    std::string filter;      ///< "*.qva"
    std::string defaultExt;  ///< "QVA"
    std::string directory;   ///< where to start; the chosen file's directory afterwards
    std::string path;        ///< the file chosen
};

/// The window system: creates window peers, runs the message loop, times, and offers the
/// system's dialogs and facts. The Qt backend shows real windows; the null backend keeps
/// everything in memory for tests.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    /// A peer for `window` (frame, dialog or child window by its kind).
    virtual std::unique_ptr<WindowPeer> CreatePeer(TWindow& window) = 0;
    /// Starts timer `id` of `window` every `ms` milliseconds; false when no timer is left.
    virtual bool SetTimer(TWindow& window, unsigned id, unsigned ms) = 0;
    virtual void KillTimer(TWindow& window, unsigned id) = 0;
    /// Forgets every timer of `window` (it is being destroyed).
    virtual void KillTimers(TWindow& window) = 0;

    /// Runs the message loop until Quit; returns the exit code.
    virtual int MessageLoop() = 0;
    virtual void Quit(int code) = 0;

    /// Size of the full screen in pixels.
    virtual TSize ScreenSize() const = 0;
    /// The area of each screen that windows may use (without panels and docks), in the
    /// desktop's pixels; by default the one full screen.
    virtual std::vector<TRect> ScreenWorkAreas() const
    {
        const TSize s = ScreenSize();
        return {TRect(0, 0, s.cx, s.cy)};
    }
    /// Runs the open or save dialog; false when the user cancelled.
    virtual bool FileDialog(TWindow* owner, FileDialogRequest& request) = 0;
    /// Shows the help file `path` at its contents page.
    virtual void ShowHelp(TWindow* owner, const std::string& path) = 0;

    /// Runs `job` once the start-up's first look at the window has reached the screen:
    /// start-up work that it need not wait for. By default (no screen to wait for) at once.
    virtual void AfterFirstPaint(std::function<void()> job) { job(); }
    /// Runs `job` from the message loop once the events in hand (a paint under way, say)
    /// have been handled; may be called from any thread. By default (no loop) at once.
    virtual void Later(std::function<void()> job) { job(); }

    /// Draws the text of menus, dialogs and controls at `percent` of the desktop's font size
    /// (100 to 200); dialogs made afterwards are laid out larger with it.
    virtual void SetTextScale(int percent) { itsTextScale = percent; }
    /// The language of the texts changed (TrUseLanguage): the toolkit's own texts (its
    /// dialogs' buttons) follow it. Called at the start as well; by default nothing.
    virtual void LanguageChanged() {}
    /// The text size SetTextScale gave, in per cent (100 at first).
    int TextScale() const { return itsTextScale; }

    /// The text on the system's clipboard (shared with other programs), or empty.
    virtual std::string ClipboardText() const = 0;
    /// Puts `text` on the system's clipboard.
    virtual void SetClipboardText(const std::string& text) = 0;

private:
    int itsTextScale = 100;
};

/// Installs the window system in use (not owned).
void SetWindowSystem(WindowSystem* system);
/// The installed window system; using none is a programming error.
WindowSystem& GetWindowSystem();
bool HasWindowSystem();
