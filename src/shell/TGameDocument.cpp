#include "shell/TGameDocument.h"

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/TButtonGadget.h"
#include "platform/TControlBar.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "scoring/Stats.h"
#include "shell/StatsDialog.h"
#include "shell/QuorvinApp.h"

#include <algorithm>
#include <cstring>

TGameDocument::TGameDocument(TDocument* parent) : TFileDocument(parent)
{
    pItsArenaManager = new ArenaManager(13, 9, App() ? App()->pItsSound : nullptr, this);
    SetMaxFileSize(ArenaFile::kMaxFileSize);
    pItsNotes = new char[kNotesSize];
    pItsNotes[0] = '\0';
    InitializeGravityButton();
}

TGameDocument::~TGameDocument()
{
    // The views draw through the arena manager; they go first.
    DeleteViews();
    delete pItsArenaManager;
    delete[] pItsNotes;
}

QuorvinApp* TGameDocument::App() const
{
    return GetDocManager() ? dynamic_cast<QuorvinApp*>(GetDocManager()->GetApplication()) : nullptr;
}

bool TGameDocument::Open(int, const char* path)
{
    if (path)
        SetDocPath(path);
    if (GetDocPath())
    {
        std::unique_ptr<std::istream> is = InStream(ofRead);
        // A damaged file is refused whole: the arena and notes that were open stay as they were.
        std::string notes;
        // Without a stream the file itself is the reason; Read puts in its own otherwise.
        std::string whyNot = InStreamError() + ".";
        if (!is || !ArenaFile::Read(*is, *pItsArenaManager, notes, whyNot))
        {
            MessageBox(App() ? App()->GetMainWindow() : nullptr,
                       "The arena \"" + GetTitle() + "\" cannot be read:\n" + whyNot, "Quorvin",
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        std::size_t n = std::min(notes.size(), std::size_t(kNotesSize - 1));
        std::memcpy(pItsNotes, notes.data(), n);
        pItsNotes[n] = '\0';
        InitializeGravityButton();
    }
    DirtyFlag = false;
    return true;
}

bool TGameDocument::Close() { return true; }

bool TGameDocument::Commit(bool force)
{
    if (!IsDirty() && !force)
        return true;
    std::unique_ptr<TOutStream> os = OutStream(ofWrite);
    if (!os)
        return false;
    *os << ArenaFile::Text(*pItsArenaManager, pItsNotes);
    if (!os->Close())
    {
        MessageBox(App() ? App()->GetMainWindow() : nullptr,
                   "The arena could not be saved to \"" + std::string(GetDocPath()) + "\":\n" +
                       os->Error(),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (App())
        App()->RememberArena(GetDocPath());
    return TFileDocument::Commit(force);
}

bool TGameDocument::Revert(bool clear)
{
    if (!TFileDocument::Revert(clear))
        return false;
    if (!clear)
        Open(0, nullptr);
    return true;
}

bool TGameDocument::IsOpen() { return false; }

void TGameDocument::Reactivate()
{
    if (StatsView* view = GetStatsView())
    {
        view->SetStats(pItsArenaManager->GetStats());
        pItsArenaManager->GetStats()->DirtyAll();
        view->Update();
    }
    InitializeGravityButton();
}

void TGameDocument::InitializeGravityButton()
{
    QuorvinApp* app = App();
    TButtonGadget* pTheTButtonGadget =
        app && app->pItsControlBar
            ? dynamic_cast<TButtonGadget*>(app->pItsControlBar->GadgetWithId(407))
            : nullptr;
    QV_ASSERT(pTheTButtonGadget, "QUOR_DOC", __LINE__);
    pTheTButtonGadget->SetButtonState(pItsArenaManager->GravityOn() ? TButtonGadget::Down
                                                                    : TButtonGadget::Up);
}

void TGameDocument::ChangeSize(unsigned, TSize& size) { pItsArenaManager->SetArenaPixelSize(size); }

void TGameDocument::Timer(TDC& dc) { pItsArenaManager->Timer(dc); }

StatsView* TGameDocument::GetStatsView() { return App() ? App()->pItsStatsDialog : nullptr; }

bool TGameDocument::PressTileButton(int id)
{
    QuorvinApp* app = App();
    auto* button = app && app->pItsTileBar
                       ? dynamic_cast<TButtonGadget*>(app->pItsTileBar->GadgetWithId(id))
                       : nullptr;
    if (!button)
        return false;
    button->SetButtonState(TButtonGadget::Down);
    return true;
}

bool TGameDocument::TrailsOn() { return App() && App()->itsTrailsOn != 0; }

TPoint TGameDocument::FramePosition()
{
    QuorvinApp* app = App();
    return app && app->GetMainWindow() ? app->GetMainWindow()->GetWindowRect().TopLeft() : TPoint();
}

bool TGameDocument::FrameZoomed()
{
    QuorvinApp* app = App();
    return app && app->GetMainWindow() && app->GetMainWindow()->IsZoomed();
}

void TGameDocument::ShowStatsView(TWindow*)
{
    StatsDialog* dialog = App() ? App()->pItsStatsDialog : nullptr;
    if (!dialog)
        return;
    if (!dialog->IsWindow())
        dialog->Create();
    dialog->Show(SW_SHOWNA);
}
