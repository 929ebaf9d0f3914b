#pragma once

#include "platform/TDropInfo.h"
#include "platform/TEventHandler.h"

#include <memory>
#include <string>

class TDecoratedFrame;
class TDocManager;
class TWindowView;

/// The application object: builds the main window, runs the message loop and routes
/// commands through the chain view → frame → application → document manager.
class TApplication : public TEventHandler
{
public:
    /// The one application of the program; `name` may be null.
    explicit TApplication(const char* name = nullptr);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    /// The application being run, or null.
    static TApplication* Current();

    /// InitInstance, the message loop, then the windows are shut down; returns the exit code.
    int Run();
    /// Builds the main window (SetMainWindow). The default builds none.
    virtual void InitMainWindow();
    /// InitMainWindow, then creates and shows the main window.
    virtual void InitInstance();

    /// Makes `frame` (owned) the main window.
    void SetMainWindow(TDecoratedFrame* frame);
    TDecoratedFrame* GetMainWindow() const { return pItsMainWindow.get(); }
    /// Gives the document manager (owned) to the application.
    void SetDocManager(TDocManager* manager);
    TDocManager* GetDocManager() const { return pItsDocManager.get(); }

    /// Sends command `id` to the first of view, frame, application and document manager that
    /// answers it; false when none does.
    bool RouteCommand(unsigned id);
    /// Whether some handler in the chain answers `id` and its enabler lets it.
    bool IsCommandEnabled(unsigned id);
    /// What the command chain says of command `id` now: offered, its menu text, its check
    /// mark. A command nobody answers is not offered.
    TCommandEnabler QueryCommand(unsigned id);

    /// Whether the program may end now (asks to save a changed document).
    virtual bool CanClose();
    /// The user closes the main window: if CanClose, the windows are shut down and the
    /// message loop ends.
    void CloseMainWindow();
    /// Closes every document and the main window without asking.
    void ShutDownWindows();

    // Notifications.
    virtual void EvNewView(TWindowView& view);
    virtual void EvCloseView(TWindowView& view);
    virtual void EvDropFiles(TDropInfo& drop);

    int nCmdShow;

private:
    /// The first of view, frame, application and document manager that answers `id`.
    TEventHandler* HandlerFor(unsigned id);

    std::string itsName;
    std::unique_ptr<TDocManager> pItsDocManager;
    std::unique_ptr<TDecoratedFrame> pItsMainWindow;
    TApplication* pItsPrevious;
};
