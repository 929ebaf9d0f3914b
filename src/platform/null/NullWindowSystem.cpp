/*
 * Keeps windows, timers and file dialogs as plain data that a test can inspect and drive. Each
 * peer reads and writes the record stored under its window's address in itsWindows, so what the
 * program does through a peer shows up in WindowOf, and what UserPlaces or UserZooms stores is
 * what the peer then reports. The system must outlive its peers, which hold a reference to it and
 * erase their records when destroyed.
 */
#include "platform/null/NullWindowSystem.h"

#include "platform/MessageBox.h"
#include "platform/TDialog.h"
#include "platform/TWindow.h"

class NullPeer : public WindowPeer
{
public:
    NullPeer(NullWindowSystem& system, TWindow& window) : itsSystem(system), itsWindow(window)
    {
        // Me() inserts the record if there is none; the assignment then clears anything left under
        // the same address.
        NullWindowSystem::Window& w = Me();
        w = NullWindowSystem::Window{};
        w.caption = window.GetCaption();
        TSize size(window.Attr.W, window.Attr.H);
        if (window.GetKind() == TWindow::Kind::Child)
            size = system.childSize;
        if (window.GetKind() == TWindow::Kind::Dialog)
        {
            // The cast relies on Kind::Dialog being used for TDialog objects alone. Two pixels per
            // dialog unit: a 100 by 50 template becomes 200 by 100, written back to Attr so the
            // program sees the same size.
            const DialogResource& t = static_cast<TDialog&>(window).Template();
            size = TSize(t.cx * 2, t.cy * 2);
            window.Attr.W = size.cx;
            window.Attr.H = size.cy;
        }
        w.rect = TRect(TPoint(window.Attr.X, window.Attr.Y), size);
        w.visible = window.GetKind() == TWindow::Kind::Child;
    }
    ~NullPeer() override { itsSystem.itsWindows.erase(&itsWindow); }

    void Show(int command) override
    {
        // SW_SHOWMAXIMIZED sets the zoomed flag but no other command clears it; UserZooms does.
        Me().visible = command != SW_HIDE;
        if (command == SW_SHOWMAXIMIZED)
            Me().zoomed = true;
    }
    bool IsVisible() const override { return Me().visible; }
    void SetCaption(const std::string& caption) override { Me().caption = caption; }
    TRect WindowRect() const override { return Me().rect; }
    void SetWindowRect(const TRect& rect) override { Me().rect = rect; }
    TSize ClientSize() const override { return Me().rect.Size(); }
    bool IsZoomed() const override { return Me().zoomed; }
    bool IsIconic() const override { return Me().iconic; }
    void SetTopmost() override { Me().topmost = true; }
    void SetToolWindow() override { Me().toolWindow = true; }
    void InvalidateRect(const TRect&) override {}
    void ShowSurface(const TRect&) override { ++Me().surfaceShows; }
    void DecorationsChanged() override { ++Me().decorationChanges; }
    void SetIcon(const std::string& icon) override { Me().icon = icon; }
    void DragAcceptFiles(bool accept) override { Me().acceptsFiles = accept; }

    int RunModal() override
    {
        // Reset on each run, so a result from an earlier run cannot come back when the hook
        // presses nothing.
        itsResult = IDCANCEL;
        itsEnded = false;
        if (itsSystem.onModal)
            itsSystem.onModal(static_cast<TDialog&>(itsWindow));
        return itsResult;
    }
    void EndModal(int result) override
    {
        // The first result stands: EndModal(IDOK) followed by EndModal(IDCANCEL) makes RunModal
        // return IDOK.
        if (!itsEnded)
            itsResult = result;
        itsEnded = true;
    }

private:
    NullWindowSystem::Window& Me() const { return itsSystem.itsWindows[&itsWindow]; }

    NullWindowSystem& itsSystem;
    TWindow& itsWindow;
    int itsResult = IDCANCEL;
    bool itsEnded = false;
};

NullWindowSystem::NullWindowSystem()
    : pItsPrevious(HasWindowSystem() ? &GetWindowSystem() : nullptr)
{
    SetWindowSystem(this);
}

NullWindowSystem::~NullWindowSystem()
{
    // Systems that overlap must be destroyed in reverse order of construction, since each one
    // reinstates what it found.
    SetWindowSystem(pItsPrevious);
}

std::unique_ptr<WindowPeer> NullWindowSystem::CreatePeer(TWindow& window)
{
    return std::make_unique<NullPeer>(*this, window);
}

bool NullWindowSystem::SetTimer(TWindow& window, unsigned id, unsigned ms)
{
    // Setting a running timer again only changes its period; it keeps its place in the order and
    // does not count against maxTimers.
    for (Timer& t : timers)
        if (t.window == &window && t.id == id)
        {
            t.ms = ms;
            return true;
        }
    if (int(timers.size()) >= maxTimers)
        return false;
    timers.push_back({&window, id, ms});
    return true;
}

void NullWindowSystem::KillTimer(TWindow& window, unsigned id)
{
    std::erase_if(timers, [&](const Timer& t) { return t.window == &window && t.id == id; });
}

void NullWindowSystem::KillTimers(TWindow& window)
{
    std::erase_if(timers, [&](const Timer& t) { return t.window == &window; });
}

bool NullWindowSystem::FileDialog(TWindow*, FileDialogRequest& request)
{
    // Recorded before the answer is filled in, so the log shows what the program asked for.
    fileDialogs.push_back(request);
    if (itsFiles.empty())
        return false;
    request.path = itsFiles.front();
    itsFiles.pop_front();
    if (request.path.empty())
        return false;
    // "/data/a.txt" gives the directory "/data"; a path without a slash leaves the request's
    // directory as it was.
    std::size_t slash = request.path.find_last_of('/');
    if (slash != std::string::npos)
        request.directory = request.path.substr(0, slash);
    return true;
}

void NullWindowSystem::FireTimers()
{
    // A tick may start or stop timers; fire the ones running when we began.
    std::vector<Timer> now = timers;
    for (const Timer& t : now)
    {
        bool stillRunning = false;
        for (const Timer& u : timers)
            stillRunning = stillRunning || (u.window == t.window && u.id == t.id);
        if (stillRunning)
            t.window->EvTimer(t.id);
    }
}

NullWindowSystem::Window* NullWindowSystem::WindowOf(const TWindow& window)
{
    // Uses find because operator[] would create a record for a window that has none.
    auto it = itsWindows.find(&window);
    return it == itsWindows.end() ? nullptr : &it->second;
}

void NullWindowSystem::UserPlaces(TWindow& window, const TRect& rect)
{
    if (Window* w = WindowOf(window))
    {
        // Stored before the call, so a handler that asks the peer for its rectangle gets the new
        // one.
        w->rect = rect;
        window.HandlePlacement();
    }
}

void NullWindowSystem::UserZooms(TWindow& window, bool zoomed)
{
    if (Window* w = WindowOf(window))
    {
        w->zoomed = zoomed;
        window.HandlePlacement();
    }
}
