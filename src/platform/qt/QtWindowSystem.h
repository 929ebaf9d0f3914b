#pragma once

#include "platform/WindowSystem.h"

#include <functional>
#include <memory>

/// The window system on Qt Widgets. Construct one (it makes the Qt application object and
/// installs itself and the Qt message boxes) before any window is created.
class QtWindowSystem : public WindowSystem
{
public:
    QtWindowSystem(int& argc, char** argv);
    ~QtWindowSystem() override;

    std::unique_ptr<WindowPeer> CreatePeer(TWindow& window) override;
    bool SetTimer(TWindow& window, unsigned id, unsigned ms) override;
    void KillTimer(TWindow& window, unsigned id) override;
    void KillTimers(TWindow& window) override;
    int MessageLoop() override;
    void Quit(int code) override;
    TSize ScreenSize() const override;
    std::vector<TRect> ScreenWorkAreas() const override;
    bool FileDialog(TWindow* owner, FileDialogRequest& request) override;
    /// Shows the help window; a help file that cannot be read (missing, not a regular file,
    /// too large) is reported in a message box with the reason instead.
    void ShowHelp(TWindow* owner, const std::string& path) override;
    /// The clipboard through QClipboard's text (UTF-8).
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;

    /// Runs `job` once a view's first painting has reached the screen, or a second after the
    /// event loop began if no view has painted by then; at once if that time has come.
    /// Start-up work the first look at the window need not wait for.
    void AfterFirstPaint(std::function<void()> job) override;
    void Later(std::function<void()> job) override;
    /// The application's font: the desktop's, at `percent` of its size.
    void SetTextScale(int percent) override;
    void LanguageChanged() override;
    /// Called by the views' peers when one has painted its window's surface.
    static void ViewPainted();

    /// Runs pending events for about `ms` milliseconds (tests drive the windows so).
    void ProcessEvents(int ms = 0);
    /// Whether the help window is showing, and the file it shows.
    bool HelpVisible() const;
    std::string HelpSource() const;

private:
    struct Impl;
    std::unique_ptr<Impl> pItsImpl;
};
