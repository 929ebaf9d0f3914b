/*
 * Runs the program from start to end: Run sets up the main window, stays in the message loop and
 * then shuts the windows down. Commands and questions about their state both go through
 * HandlerFor, so the handler that enables a command is also the one that receives it. The current
 * application is kept in one file-wide pointer, which construction sets and destruction puts back.
 */
#include "platform/TApplication.h"

#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/WindowSystem.h"

#include <vector>

namespace
{
TApplication* sgCurrent = nullptr;
}

TApplication::TApplication(const char* name)
    : nCmdShow(SW_SHOWNORMAL), itsName(name ? name : ""), pItsPrevious(sgCurrent)
{
    sgCurrent = this;
}

TApplication::~TApplication()
{
    // Reset by hand because members die in reverse order of declaration, which would destroy the
    // main window before the document manager. Both go while Current still returns this
    // application.
    pItsDocManager.reset();
    pItsMainWindow.reset();
    // Applications nest like a stack, so the one created last must be destroyed first.
    sgCurrent = pItsPrevious;
}

TApplication* TApplication::Current()
{
    return sgCurrent;
}

int TApplication::Run()
{
    InitInstance();
    int status = GetWindowSystem().MessageLoop();
    ShutDownWindows();
    return status;
}

void TApplication::InitMainWindow() {}

void TApplication::InitInstance()
{
    InitMainWindow();
    // An InitMainWindow that sets no window is allowed; the message loop then starts without one.
    if (pItsMainWindow)
    {
        pItsMainWindow->Create();
        pItsMainWindow->Show(nCmdShow);
    }
}

void TApplication::SetMainWindow(TDecoratedFrame* frame)
{
    pItsMainWindow.reset(frame);
}

void TApplication::SetDocManager(TDocManager* manager)
{
    pItsDocManager.reset(manager);
}

TEventHandler* TApplication::HandlerFor(unsigned id)
{
    TEventHandler* chain[] = {pItsMainWindow ? pItsMainWindow->GetClientWindow() : nullptr,
                              pItsMainWindow.get(), this, pItsDocManager.get()};
    for (TEventHandler* h : chain)
        if (h && h->Answers(id))
            return h;
    return nullptr;
}

bool TApplication::RouteCommand(unsigned id)
{
    TEventHandler* h = HandlerFor(id);
    // If the handler found returns false, the command counts as not handled and nobody later in
    // the chain is tried.
    return h && h->EvCommand(id);
}

bool TApplication::IsCommandEnabled(unsigned id)
{
    return QueryCommand(id).IsEnabled();
}

TCommandEnabler TApplication::QueryCommand(unsigned id)
{
    TCommandEnabler ce(id);
    if (TEventHandler* h = HandlerFor(id))
        h->EvCommandEnable(ce);
    else
        ce.Enable(false);
    return ce;
}

bool TApplication::CanClose()
{
    return !pItsDocManager || pItsDocManager->CanClose();
}

void TApplication::CloseMainWindow()
{
    if (!CanClose())
        return;
    // Run shuts the windows down once more after the loop ends, so CloseAll and Destroy are called
    // twice on this path.
    ShutDownWindows();
    if (HasWindowSystem())
        GetWindowSystem().Quit(0);
}

void TApplication::ShutDownWindows()
{
    if (pItsDocManager)
        pItsDocManager->CloseAll();
    if (pItsMainWindow)
        pItsMainWindow->Destroy(0);
}

void TApplication::EvNewView(TWindowView&) {}
void TApplication::EvCloseView(TWindowView&) {}
void TApplication::EvDropFiles(TDropInfo& drop)
{
    drop.DragFinish();
}
