#pragma once

#include "platform/WindowSystem.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TDialog;
class TWindow;

/// A window system for tests and headless runs: windows exist only in memory, timers fire
/// when the test says so, file dialogs answer from a queue, modal dialogs are run by a
/// test's hook. Installs itself on construction and restores the previous system on
/// destruction.
class NullWindowSystem : public WindowSystem
{
public:
    /// What the in-memory window of one window object holds.
    struct Window
    {
        TRect rect;
        bool visible = false;
        bool zoomed = false;
        bool iconic = false;
        bool topmost = false;
        bool toolWindow = false;
        bool acceptsFiles = false;
        std::string caption;
        std::string icon;
        int surfaceShows = 0; ///< parts of the surface shown by direct drawing
        int decorationChanges = 0;
    };

    NullWindowSystem();
    ~NullWindowSystem() override;

    std::unique_ptr<WindowPeer> CreatePeer(TWindow& window) override;
    bool SetTimer(TWindow& window, unsigned id, unsigned ms) override;
    void KillTimer(TWindow& window, unsigned id) override;
    void KillTimers(TWindow& window) override;
    int MessageLoop() override { return 0; }
    void Quit(int code) override { quitCode = code; }
    TSize ScreenSize() const override { return screen; }
    std::vector<TRect> ScreenWorkAreas() const override
    {
        return workAreas.empty() ? WindowSystem::ScreenWorkAreas() : workAreas;
    }
    bool FileDialog(TWindow* owner, FileDialogRequest& request) override;
    void ShowHelp(TWindow*, const std::string& path) override { helpShown.push_back(path); }
    /// The clipboard is `clipboard`, in memory.
    std::string ClipboardText() const override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }

    /// Fires every running timer once, in the order they were set.
    void FireTimers();
    /// The in-memory window of `window`, or null when it has none.
    Window* WindowOf(const TWindow& window);
    /// The user moves or resizes `window` to `rect` (left, top, width, height).
    void UserPlaces(TWindow& window, const TRect& rect);
    /// The user maximises or restores `window`.
    void UserZooms(TWindow& window, bool zoomed);

    /// The next file dialog chooses `path`; an empty path cancels it.
    void QueueFile(const std::string& path) { itsFiles.push_back(path); }

    TSize screen{1280, 1024};
    /// The screens' work areas; empty: the one full screen.
    std::vector<TRect> workAreas;
    /// Client size of a child window when it is created.
    TSize childSize{640, 480};
    /// How many timers may run at once.
    int maxTimers = 16;
    /// Runs a modal dialog: fill it, press its buttons. Without one, a modal dialog ends
    /// with Cancel.
    std::function<void(TDialog&)> onModal;
    std::vector<FileDialogRequest> fileDialogs;
    /// The clipboard's text.
    std::string clipboard;
    std::vector<std::string> helpShown;
    int quitCode = -1;
    /// Running timers: window, id, period.
    struct Timer
    {
        TWindow* window;
        unsigned id;
        unsigned ms;
    };
    std::vector<Timer> timers;

private:
    friend class NullPeer;
    std::map<const TWindow*, Window> itsWindows;
    std::deque<std::string> itsFiles;
    WindowSystem* pItsPrevious;
};
