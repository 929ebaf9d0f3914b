/*
 * Ties together the main window's bars, menu, client window and caption, and passes changes on to
 * the peer that shows them. Each setter stores its value first and then notifies the peer if there
 * is one, so a frame can be set up before its window exists. Command questions go to the
 * application, and UpdateCommandStates carries the answers to the buttons.
 */
#include "platform/TDecoratedFrame.h"

#include "platform/Resources.h"
#include "platform/TApplication.h"
#include "platform/TButtonGadget.h"
#include "platform/TMessageBar.h"
#include "platform/Translate.h"

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* client,
                                 bool trackMenuSelection)
    : TWindow(parent, title), itsBaseTitle(title), pItsClient(client),
      itsTrackMenu(trackMenuSelection)
{
    OnCommand(24310, [this] { EvClose(); });
}

TDecoratedFrame::~TDecoratedFrame()
{
    // The peer looks at the bars while it goes; take it down first.
    DestroyPeer();
}

bool TDecoratedFrame::Create()
{
    // Taken from the requested attributes, so there is a normal placement to remember even if the
    // window is never moved.
    itsPlacement = TRect(TPoint(Attr.X, Attr.Y), TSize(Attr.W, Attr.H));
    if (!TWindow::Create())
        return false;
    if (pItsClient && !pItsClient->IsWindow())
    {
        // A client handed to the constructor gets its parent only here, once the frame's own
        // window exists.
        pItsClient->SetParent(this);
        pItsClient->Create();
    }
    DecorationsChanged();
    return true;
}

void TDecoratedFrame::Destroy(int retVal)
{
    // Only the client's window goes; the object is not owned and stays with its owner.
    if (pItsClient)
        pItsClient->Destroy(0);
    TWindow::Destroy(retVal);
}

void TDecoratedFrame::EvClose()
{
    // For the main window the decision is left to the application, so CanClose is not asked here.
    if (TApplication* app = GetApplication(); app && app->GetMainWindow() == this)
        app->CloseMainWindow();
    else if (CanClose())
        Destroy(0);
}

void TDecoratedFrame::Insert(TGadgetWindow& decoration, TLocation)
{
    decoration.SetFrame(this);
    // The list takes ownership, so the bar must come from new and must not be deleted by the
    // caller.
    itsDecorations.emplace_back(&decoration);
    DecorationsChanged();
}

TMessageBar* TDecoratedFrame::MessageBar() const
{
    for (auto& d : itsDecorations)
        if (auto* bar = dynamic_cast<TMessageBar*>(d.get()))
            return bar;
    return nullptr;
}

TGadget* TDecoratedFrame::FindGadget(int id) const
{
    for (auto& d : itsDecorations)
        if (TGadget* g = d->GadgetWithId(id))
            return g;
    return nullptr;
}

TWindow* TDecoratedFrame::SetClientWindow(TWindow* client)
{
    // The old client is neither destroyed nor detached; what becomes of it is up to whoever
    // receives the pointer.
    TWindow* previous = pItsClient;
    pItsClient = client;
    if (client)
    {
        client->SetParent(this);
        if (IsWindow() && !client->IsWindow())
            client->Create();
    }
    DecorationsChanged();
    return previous;
}

void TDecoratedFrame::SetMenuDescr(const TMenuDescr& descr)
{
    itsMenuDescr = descr;
    itsShownMenu = descr;
    DecorationsChanged();
}

void TDecoratedFrame::MergeMenu(const TMenuDescr& descr)
{
    // Merging starts from the frame's own menu, not the shown one, so a second merge replaces the
    // first instead of adding to it.
    itsShownMenu = itsMenuDescr.Merged(descr);
    DecorationsChanged();
}

void TDecoratedFrame::RestoreMenu()
{
    itsShownMenu = itsMenuDescr;
    DecorationsChanged();
}

void TDecoratedFrame::SetIcon(const std::string& name)
{
    itsIcon = name;
    if (Peer())
        Peer()->SetIcon(name);
}

void TDecoratedFrame::DragAcceptFiles(bool accept)
{
    itsAcceptFiles = accept;
    if (Peer())
        Peer()->DragAcceptFiles(accept);
}

void TDecoratedFrame::SetDocTitle(const std::string& docTitle)
{
    // Built from the base title each time, so titles don't pile up: "Game" with "Level 1" gives
    // "Game - Level 1", and an empty title gives "Game".
    SetCaption(docTitle.empty() ? itsBaseTitle : itsBaseTitle + " - " + docTitle);
}

void TDecoratedFrame::HandlePlacement()
{
    // Skipped while maximised or minimised, which keeps the last normal rectangle.
    if (!IsZoomed() && !IsIconic())
        itsPlacement = GetWindowRect();
}

void TDecoratedFrame::ShowHint(unsigned id)
{
    if (TMessageBar* bar = MessageBar())
        bar->SetHintText(Tr(Resources::String(id).c_str()));
}

void TDecoratedFrame::ClearHint()
{
    if (TMessageBar* bar = MessageBar())
        bar->SetHintText("");
}

bool TDecoratedFrame::IsCommandEnabled(unsigned id) const
{
    TApplication* app = GetApplication();
    return app && app->IsCommandEnabled(id);
}

TCommandEnabler TDecoratedFrame::QueryCommand(unsigned id) const
{
    TApplication* app = GetApplication();
    if (app)
        return app->QueryCommand(id);
    // With no application to answer, the command counts as disabled.
    TCommandEnabler none(id);
    none.Enable(false);
    return none;
}

void TDecoratedFrame::UpdateCommandStates()
{
    for (auto& d : itsDecorations)
        for (auto& g : d->Gadgets())
            if (auto* b = dynamic_cast<TButtonGadget*>(g.get()))
            {
                const TCommandEnabler ce = QueryCommand(unsigned(b->GetId()));
                b->SetEnabled(ce.IsEnabled());
                // A switch or a choice shows what its command says: the state lives there.
                if (b->GetButtonType() != TButtonGadget::Command && ce.Check() >= 0)
                    b->SetButtonState(ce.Check() == 1 ? TButtonGadget::Down : TButtonGadget::Up);
            }
}

void TDecoratedFrame::HandleDropFiles(TDropInfo& drop)
{
    if (!itsAcceptFiles)
        return;
    if (TApplication* app = GetApplication())
        app->EvDropFiles(drop);
}

void TDecoratedFrame::DecorationsChanged()
{
    if (Peer())
        Peer()->DecorationsChanged();
}

void TDecoratedFrame::StatesChanged()
{
    if (Peer())
        Peer()->StatesChanged();
}
