#include "shell/TGameDocument.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/TButtonGadget.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/TMessageBar.h"
#include "scoring/Stats.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/QuorvinApp.h"
#include "shell/StatsDialog.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

TGameDocument::TGameDocument(TDocument* parent) : TFileDocument(parent)
{
    pItsArenaManager = new ArenaManager(13, 9, App() ? App()->Sound() : nullptr, this);
    SetMaxFileSize(ArenaFile::kMaxFileSize);
    pItsNotes = new char[kNotesSize];
    pItsNotes[0] = '\0';
    InitializeGravityButton();
    // The trail's points, as the arena draws the ball: its tile and offsets in pixels.
    pItsArenaManager->onUpdate = [this] {
        if (!TrailsOn())
            return;
        const Ball* ball = pItsArenaManager->GetBall();
        itsTrail.push_back(pItsArenaManager->ArenaToPixel(
            ball->Tile().x, ball->Tile().y, long(ball->OffsetX()), long(ball->OffsetY())));
    };
}

TGameDocument::~TGameDocument()
{
    // The views draw through the arena manager; they go first.
    DeleteViews();
    delete pItsArenaManager;
    delete[] pItsNotes;
}

namespace
{
/// Why the file `path` cannot be opened for reading, as a sentence.
std::string WhyNotReadable(const char* path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "There is no such file.";
    if (std::filesystem::is_directory(status))
        return "It is a folder, not a file.";
    errno = 0;
    if (std::FILE* file = std::fopen(path, "rb"))
    {
        std::fclose(file);
        return "The file could not be read.";
    }
    std::string reason = std::strerror(errno ? errno : EIO);
    return "The file cannot be opened: " + reason + ".";
}
} // namespace

QuorvinApp* TGameDocument::App() const
{
    return GetDocManager() ? dynamic_cast<QuorvinApp*>(GetDocManager()->GetApplication()) : nullptr;
}

bool TGameDocument::Open(int, const char* path)
{
    if (path)
        SetDocPath(path);
    SetOpenError("");
    if (GetDocPath())
    {
        // A folder opens as a file stream, and its first read throws: refuse it before.
        std::error_code error;
        std::unique_ptr<std::istream> is;
        if (!std::filesystem::is_directory(GetDocPath(), error))
            is = InStream(ofRead);
        if (!is)
        {
            // The file service says why a file it refuses cannot be read (a pipe, too large).
            std::error_code error;
            const bool there = std::filesystem::exists(GetDocPath(), error) &&
                               !std::filesystem::is_directory(GetDocPath(), error);
            const std::string why = there && !InStreamError().empty() ? InStreamError() + "."
                                                                       : WhyNotReadable(GetDocPath());
            SetOpenError(std::string(GetDocPath()) + "\n" + why);
            return false;
        }
        // A damaged file is refused whole: the arena and notes that were open stay as they were.
        std::string notes;
        std::string whyNot;
        int line = 0;
        if (!ArenaFile::Read(*is, *pItsArenaManager, notes, whyNot, &line))
        {
            std::string where = GetDocPath();
            if (line > 0)
                where += ", line " + std::to_string(line) + ":";
            SetOpenError(where + "\n" + whyNot);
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
    bool committed = TFileDocument::Commit(force);
    UpdateTitle();
    return committed;
}

bool TGameDocument::Revert(bool clear)
{
    if (!TFileDocument::Revert(clear))
        return false;
    RunReset();
    UpdateTitle();
    // A file that can no longer be read leaves the arena as it was; the player is told why.
    if (!clear && !Open(0, nullptr))
        MessageBox(App() ? App()->GetMainWindow() : nullptr,
                   std::string(TDocManager::kUnableToOpenText) + "\n\n" + OpenError(), "Quorvin",
                   MB_OK | MB_ICONEXCLAMATION);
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
    TButtonGadget* pTheTButtonGadget = app ? app->ControlBarButton(CM_GRAVITY) : nullptr;
    QV_ASSERT(pTheTButtonGadget, "QUOR_DOC", __LINE__);
    pTheTButtonGadget->SetButtonState(pItsArenaManager->GravityOn() ? TButtonGadget::Down
                                                                    : TButtonGadget::Up);
}

void TGameDocument::MarkChanged()
{
    bool was = DirtyFlag;
    DirtyFlag = true;
    if (!was)
        UpdateTitle();
}

void TGameDocument::UpdateTitle()
{
    QuorvinApp* app = App();
    // A document being read in place of the open one has no title to show yet.
    if (app && app->GetMainWindow() && app->GetDocManager()->GetCurrentDoc() == this)
        app->GetMainWindow()->SetDocTitle(GetTitle() + (IsDirty() ? " *" : ""));
}

void TGameDocument::ChangeSize(unsigned, TSize& size) { pItsArenaManager->SetArenaPixelSize(size); }

void TGameDocument::Timer(TDC& dc)
{
    itsTrail.clear();
    pItsArenaManager->Timer(dc);
    // The arena leaves the ball once a tick as its trail; fill in the updates between, then
    // draw the ball where it is again, on top of its trail.
    if (itsTrail.size() > 1 && TrailsOn())
    {
        Ball* ball = pItsArenaManager->GetBall();
        for (std::size_t i = 0; i + 1 < itsTrail.size(); ++i)
            if (i == 0 || !(itsTrail[i] == itsTrail[i - 1]))
                ball->Show(dc, &itsTrail[i]);
        pItsArenaManager->UpdateBallImage(dc);
    }
    itsTrail.clear();

    const Command* reset = CommandTable::Find(CM_RESET);
    const std::string offerReset =
        std::string(" Press ") + (reset && reset->shortcut ? reset->shortcut : "Reset") +
        " to reset.";
    bool running = pItsArenaManager->IsRunning();
    if (running && !itsWasRunning && !HasFinishTile())
        ShowRunNote("This arena has no finish tile: the ball rolls until you stop it." +
                    offerReset);
    itsWasRunning = running;
    if (itsRestWatch.Tick(*pItsArenaManager))
        ShowRunNote("The ball has come to rest." + offerReset);
}

void TGameDocument::RunReset()
{
    itsRestWatch.Forget();
    itsWasRunning = false;
    TMessageBar* bar = App() ? App()->MessageBar() : nullptr;
    // Whatever replaced the note since (a tile chosen) stays.
    if (bar && !itsRunNote.empty() && bar->GetText() == itsRunNote)
        bar->SetText(itsTextBeforeNote);
    itsRunNote.clear();
}

bool TGameDocument::HasFinishTile() const
{
    const Arena* arena = pItsArenaManager->GetArena();
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
            if (Tile* tile = arena->GetTile(x, y); tile && tile->Type() == kFinishTile)
                return true;
    return false;
}

void TGameDocument::ShowRunNote(const std::string& note)
{
    TMessageBar* bar = App() ? App()->MessageBar() : nullptr;
    if (!bar)
        return;
    if (itsRunNote.empty() || bar->GetText() != itsRunNote)
        itsTextBeforeNote = bar->GetText();
    itsRunNote = note;
    bar->SetText(note);
}

StatsView* TGameDocument::GetStatsView() { return App() ? App()->Statistics() : nullptr; }

bool TGameDocument::PressTileButton(int id)
{
    QuorvinApp* app = App();
    TButtonGadget* button = app ? app->TileBarButton(unsigned(id)) : nullptr;
    if (!button)
        return false;
    button->SetButtonState(TButtonGadget::Down);
    return true;
}

bool TGameDocument::TrailsOn() { return App() && App()->TrailsAreOn(); }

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
    StatsDialog* dialog = App() ? App()->Statistics() : nullptr;
    if (!dialog)
        return;
    if (!dialog->IsWindow())
        dialog->Create();
    dialog->Show(SW_SHOWNA);
}
