#include "shell/TGameDocument.h"

#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengeProgress.h"
#include "media/QV_Sound.h"
#include "platform/Assert.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/TBitmap.h"
#include "platform/TButtonGadget.h"
#include "platform/TDC.h"
#include "platform/TDecoratedFrame.h"
#include "platform/TDocManager.h"
#include "platform/TMessageBar.h"
#include "scoring/Stats.h"
#include "play/ArenaEditor.h"
#include "play/ArenaResize.h"
#include "play/ChallengeSession.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/QuorvinApp.h"
#include "shell/StatsDialog.h"
#include "shell/TGameView.h"
#include "play/TileBlock.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>

TGameDocument::TGameDocument(TDocument* parent) : TFileDocument(parent)
{
    pItsArenaManager = new ArenaManager(13, 9, App() ? App()->Sound() : nullptr, this);
    SetMaxFileSize(ArenaFile::kMaxFileSize);
    pItsNotes = new char[kNotesSize];
    pItsNotes[0] = '\0';
    pItsEditor = std::make_unique<ArenaEditor>(*pItsArenaManager, pItsNotes, kNotesSize);
    InitializeGravityButton();
    ApplyLayout();
    pItsArenaManager->onUpdate = [this]
    {
        if (TrailsOn())
            itsTrail.Note(*pItsArenaManager);
    };
}

TGameDocument::~TGameDocument()
{
    // The views draw through the arena manager; they go first.
    DeleteViews();
    pItsEditor.reset();
    delete pItsArenaManager;
    delete[] pItsNotes;
}

namespace
{
// Why the file at `path` could not be read: plain words for a missing file and a folder,
// else the file service's reason (a pipe, a file too large, no permission).
std::string WhyNotReadable(const char* path, const std::string& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "There is no such file.";
    if (std::filesystem::is_directory(status))
        return "It is a folder, not a file.";
    return (reason.empty() ? std::string("The file could not be read") : reason) + ".";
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
            SetOpenError(std::string(GetDocPath()) + "\n" +
                         WhyNotReadable(GetDocPath(), InStreamError()));
            return false;
        }
        // A damaged file is refused whole: the arena and notes that were open stay as they were.
        std::string notes;
        std::string whyNot;
        int line = 0;
        if (!ArenaFile::Read(*is, *pItsArenaManager, notes, whyNot, &line))
        {
            // The line goes after the path unless the reason names one already.
            std::string where = GetDocPath();
            if (line > 0 && whyNot.find(" in line ") == std::string::npos)
                where += ", line " + std::to_string(line) + ":";
            SetOpenError(where + "\n" + whyNot);
            return false;
        }
        std::size_t n = std::min(notes.size(), std::size_t(kNotesSize - 1));
        std::memcpy(pItsNotes, notes.data(), n);
        pItsNotes[n] = '\0';
        InitializeGravityButton();
    }
    pItsEditor->History().Clear();
    DirtyFlag = false;
    return true;
}

bool TGameDocument::Close()
{
    return true;
}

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
    pItsEditor->History().MarkSaved();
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

bool TGameDocument::IsOpen()
{
    return false;
}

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
    QV_ASSERT(pTheTButtonGadget, "QUOR_DOC");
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

void TGameDocument::ChangeSize(unsigned, TSize& size)
{
    pItsArenaManager->SetArenaPixelSize(size);
}

void TGameDocument::ApplyLayout()
{
    QuorvinApp* app = App();
    pItsArenaManager->SetLayout(app && app->SquareTilesAreOn() ? ArenaManager::Layout::Square
                                                               : ArenaManager::Layout::Stretch);
}

void TGameDocument::Timer(TDC& dc)
{
    itsTrail.Clear();
    const bool wasRunning = pItsArenaManager->IsRunning();
    const int updates = pItsArenaManager->UpdatesPerTick();
    pItsArenaManager->Timer(dc);
    if (wasRunning)
    {
        // The tick limit counts ticks at the normal speed: fast forward does not cheat it.
        itsRunTicks += updates;
        if (!pItsArenaManager->IsRunning() && ChallengeCheck::Finished(*pItsArenaManager))
            RunEnded(true);
        else if (itsSession && itsSession->TickLimit() > 0 &&
                 itsRunTicks >= itsSession->TickLimit() * kNormalUpdatesPerTick &&
                 pItsArenaManager->IsRunning())
        {
            pItsArenaManager->Stop();
            RunEnded(false);
        }
    }
    if (itsSession)
        PaintFixedCells(dc);
    if (TrailsOn())
        itsTrail.Draw(*pItsArenaManager, dc);
    itsTrail.Clear();

    const Command* reset = CommandTable::Find(CM_RESET);
    const std::string offerReset = std::string(" Press ") +
                                   (reset && reset->shortcut ? reset->shortcut : "Reset") +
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
    itsRunTicks = 0;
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

StatsView* TGameDocument::GetStatsView()
{
    // The run's messages are kept on the way to the statistics window, for the finish.
    StatsView* window = App() ? App()->Statistics() : nullptr;
    itsRunMessages.Forward(window);
    return window ? &itsRunMessages : nullptr;
}

// ---- Challenges ------------------------------------------------------------------------------

bool TGameDocument::StartChallenge(const Challenge& challenge, const std::string& id,
                                   std::string& whyNot)
{
    std::string notes;
    std::istringstream in(challenge.arena);
    if (!ArenaFile::Read(in, *pItsArenaManager, notes, whyNot))
        return false;
    std::size_t n = std::min(notes.size(), std::size_t(kNotesSize - 1));
    std::memcpy(pItsNotes, notes.data(), n);
    pItsNotes[n] = '\0';
    itsSession = std::make_unique<ChallengeSession>(challenge, id);
    SetTitle(("Challenge: " + challenge.title).c_str());
    InitializeGravityButton();
    RunReset();
    // What was done to the arena before cannot be undone into the challenge's.
    pItsEditor->History().Clear();
    DirtyFlag = false;
    UpdateTitle();
    ShowPiecesLeft();
    // The first kind of piece is chosen, so that a click places something.
    if (!itsSession->Stocks().empty())
    {
        const int type = std::atoi(itsSession->Stocks().front().record.c_str());
        pItsArenaManager->CurrentTileType(type);
        PressTileButton(TileKinds::Of(type).buttonId);
    }
    return true;
}

std::string TGameDocument::CellRecord(int x, int y)
{
    const Arena* arena = pItsArenaManager->GetArena();
    if (x < 0 || y < 0 || x >= arena->Width() || y >= arena->Height())
        return {};
    return pItsEditor->CellText(x, y);
}

void TGameDocument::RefuseClick(const std::string& why)
{
    MessageBeep(0);
    if (TMessageBar* bar = App() ? App()->MessageBar() : nullptr)
        bar->SetText(why);
}

void TGameDocument::ChallengeLButtonDown(TPoint point, TDC& dc)
{
    const TCoordLong pos = pItsArenaManager->PixelToTileID(point);
    const int x = int(pos.x);
    const int y = int(pos.y);
    const std::string before = CellRecord(x, y);
    std::string why;
    if (before.empty() || !itsSession->IsFree(x, y))
    {
        itsSession->MayEdit(x, y, before, "2 0 0", why);
        RefuseClick(why);
        return;
    }
    const int placed = std::atoi(before.c_str());
    if (placed != kEmptyTile)
    {
        // A click on a piece placed before turns it, as in the sandbox.
        EditCells(std::string("Turn ") + ArenaEditor::KindName(placed), {pos},
                  [&]
                  {
                      const int chosen = pItsArenaManager->CurrentTileType();
                      pItsArenaManager->CurrentTileType(placed);
                      pItsArenaManager->LButtonDown(point, dc);
                      pItsArenaManager->CurrentTileType(chosen);
                  });
        PiecesChanged();
        return;
    }
    const std::string record = itsSession->PieceToPlace(pItsArenaManager->CurrentTileType());
    if (record.empty())
    {
        RefuseClick("None of these pieces is left: choose another piece on the tile bar, or take "
                    "one away with a right click.");
        return;
    }
    if (!itsSession->MayEdit(x, y, before, record, why))
    {
        RefuseClick(why);
        return;
    }
    const int type = std::atoi(record.c_str());
    EditCells(std::string("Place ") + ArenaEditor::KindName(type), {pos},
              [&] { PlacePiece(x, y, record, dc); });
    PiecesChanged();
}

void TGameDocument::ChallengeRButtonDown(TPoint point, TDC& dc)
{
    const TCoordLong pos = pItsArenaManager->PixelToTileID(point);
    const int x = int(pos.x);
    const int y = int(pos.y);
    const std::string before = CellRecord(x, y);
    std::string why;
    if (before.empty() || !itsSession->MayEdit(x, y, before, "2 0 0", why))
    {
        RefuseClick(why);
        return;
    }
    const int placed = std::atoi(before.c_str());
    if (placed == kEmptyTile)
        return;
    EditCells(std::string("Take Back ") + ArenaEditor::KindName(placed), {pos},
              [&] { PlacePiece(x, y, "2 0 0", dc); });
    PiecesChanged();
}

void TGameDocument::PiecesChanged()
{
    if (!itsSession)
        return;
    itsSession->Recount([this](int x, int y) { return pItsEditor->CellText(x, y); });
    ShowPiecesLeft();
}

void TGameDocument::PlacePiece(int x, int y, const std::string& record, TDC& dc)
{
    // The record is a piece's, checked when the challenge was read.
    TileRecord cell;
    if (!TileRecordFromText(record, cell))
        return;
    Tile* tile = pItsArenaManager->NewTile(cell.type);
    tile->LoadThySelf(cell);
    tile->StartOrientation(tile->CurrentOrientation());
    if (QV_Sound* sound = pItsArenaManager->GetSound())
        sound->Play("place.wav", 0, 0);
    pItsArenaManager->AddTile(x, y, tile);
    pItsArenaManager->SpecialProcessing(TCoordLong(x, y), dc);
    tile->RedrawUnderBall(dc);
    PaintFixedCells(dc);
}

void TGameDocument::PaintFixedCells(TDC& dc)
{
    TBitmap* surface = dc.Surface();
    if (!itsSession || !surface)
        return;
    const Arena* arena = pItsArenaManager->GetArena();
    // A dotted frame in one colour just inside each fixed cell: drawn again over itself, it
    // looks the same.
    constexpr std::uint32_t kMark = 0x00D8B040;
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
        {
            Tile* tile = arena->GetTile(x, y);
            if (!tile || itsSession->IsFree(x, y) || tile->Type() == kBlockTile)
                continue;
            const TRect r = tile->PixelRect();
            auto dot = [&](int px, int py)
            {
                if (px >= 0 && py >= 0 && px < surface->Width() && py < surface->Height() &&
                    ((px + py) & 3) < 2)
                    surface->SetPixel(px, py, kMark);
            };
            for (int px = r.left; px < r.right; ++px)
            {
                dot(px, r.top + 1);
                dot(px, r.bottom - 2);
            }
            for (int py = r.top; py < r.bottom; ++py)
            {
                dot(r.left + 1, py);
                dot(r.right - 2, py);
            }
            dc.Invalidate(r);
        }
}

void TGameDocument::ShowPiecesLeft()
{
    if (!itsSession)
        return;
    std::string summary;
    for (const TileKind& kind : TileKinds())
    {
        const int left = itsSession->PiecesLeft(kind.type);
        std::string hint = kind.buttonName;
        if (itsSession->Stocks().size() && left > 0)
        {
            hint += " (" + std::to_string(left) + " left)";
            summary += (summary.empty() ? "" : ", ") + std::to_string(left) + " " + kind.buttonName;
        }
        Resources::AddString(unsigned(kind.buttonId), hint);
    }
    if (TMessageBar* bar = App() ? App()->MessageBar() : nullptr)
        bar->SetText(summary.empty() ? "No pieces left: roll the ball (F5)."
                                     : "Pieces left: " + summary + ".");
}

void TGameDocument::RunEnded(bool finished)
{
    FinishReport r;
    r.finished = finished;
    r.score = (long long)pItsArenaManager->GetStats()->ScoreValue();
    r.bonuses = itsRunMessages.Lines();
    ChallengeProgress* progress = App() ? App()->Progress() : nullptr;
    if (itsSession)
    {
        const Challenge& c = itsSession->GetChallenge();
        r.inChallenge = true;
        r.title = c.title;
        r.twoStarScore = c.twoStarScore;
        r.threeStarScore = c.threeStarScore;
        r.tickLimit = c.tickLimit;
        r.stars = ChallengeCheck::Stars(c, finished, r.score);
        if (progress)
        {
            r.newBest = finished && progress->RecordChallenge(itsSession->Id(), r.stars, r.score);
            r.best = progress->ForChallenge(itsSession->Id()).best;
        }
    }
    else if (progress && finished)
    {
        const std::string arena = ArenaFile::Text(*pItsArenaManager, pItsNotes);
        r.newBest = progress->RecordArena(arena, r.score);
        r.best = progress->ForArena(arena).best;
    }
    if (progress && (finished || itsSession))
    {
        std::string why;
        if (!progress->Save(why))
            if (TMessageBar* bar = App()->MessageBar())
                bar->SetText("The best scores could not be kept: " + why);
    }
    itsLastFinish = r;
    if (FinishPanel* panel = App() ? App()->Finish() : nullptr)
        panel->ShowReport(r);
}

bool TGameDocument::PressTileButton(int id)
{
    QuorvinApp* app = App();
    TButtonGadget* button = app ? app->TileBarButton(unsigned(id)) : nullptr;
    if (!button)
        return false;
    button->SetButtonState(TButtonGadget::Down);
    return true;
}

bool TGameDocument::TrailsOn()
{
    return App() && App()->TrailsAreOn();
}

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

// ---- Editing -------------------------------------------------------------------------------

bool TGameDocument::CanEdit(long x, long y, std::string& why) const
{
    // The ball would be shut inside whatever took the place of the tile it rolls in.
    const Ball* ball = pItsArenaManager->GetBall();
    if (pItsArenaManager->IsRunning() && ball->Tile().x == x && ball->Tile().y == y)
    {
        why = "The ball is rolling in this tile: stop the ball to change it.";
        return false;
    }
    return true;
}

bool TGameDocument::EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                              const std::function<void()>& edit)
{
    std::string why;
    for (const TCoordLong& c : cells)
        if (!CanEdit(c.x, c.y, why))
        {
            Refuse(why);
            return false;
        }
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin(name);
    for (const TCoordLong& c : cells)
        pItsEditor->Touch(int(c.x), int(c.y));
    edit();
    if (own)
        EndStep();
    return true;
}

void TGameDocument::BeginStep(const std::string& name)
{
    pItsEditor->Begin(name);
}

void TGameDocument::ContinueStep(const std::string& name)
{
    if (!pItsEditor->Continue(name))
        pItsEditor->Begin(name);
}

bool TGameDocument::EndStep()
{
    if (!pItsEditor->End())
        return false;
    HistoryChanged();
    return true;
}

void TGameDocument::SetGravity(bool on)
{
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin(on ? "Gravity On" : "Gravity Off");
    pItsEditor->TouchGravity();
    pItsArenaManager->GravityOn(on ? 1 : 0);
    if (own)
        EndStep();
    InitializeGravityButton();
}

void TGameDocument::EditNotes(const std::function<bool()>& edit)
{
    const bool own = !pItsEditor->IsOpen();
    pItsEditor->Begin("Edit Notes");
    pItsEditor->TouchNotes();
    // The notes dialog decides what is a change: line ends it tidies are none.
    const bool changed = edit();
    if (own && changed)
        EndStep();
    else if (own)
        pItsEditor->Cancel();
}

bool TGameDocument::ResizeArena(int width, int height, bool centred)
{
    if (pItsArenaManager->IsRunning())
    {
        Refuse("Stop the ball to resize the arena.");
        return false;
    }
    if (itsSession)
    {
        Refuse("A challenge's arena keeps its size.");
        return false;
    }
    pItsEditor->End();
    const std::string text =
        ArenaResize::Text(*pItsArenaManager, *pItsEditor, width, height, centred);
    pItsEditor->Begin("Resize Arena");
    pItsEditor->TouchArena();
    pItsEditor->LoadArenaText(text);
    EndStep();
    RunReset();
    return true;
}

void TGameDocument::NewArenaOfSize(int width, int height)
{
    // The new arena's wall, its inside and its start tile, moved out to the size asked.
    QV_Sound silent;
    ArenaManager fresh(13, 9, &silent, nullptr);
    ArenaEditor editor(fresh, nullptr, 0);
    pItsEditor->LoadArenaText(ArenaResize::Text(fresh, editor, width, height, false));
    pItsArenaManager->GravityOn(1);
    pItsEditor->History().Clear();
    DirtyFlag = false;
    InitializeGravityButton();
    RunReset();
    UpdateTitle();
}

TileBlock TGameDocument::Cells(const TRect& cells) const
{
    std::vector<std::string> texts;
    for (int x = cells.left; x < cells.right; ++x)
        for (int y = cells.top; y < cells.bottom; ++y)
            texts.push_back(pItsEditor->CellText(x, y));
    return TileBlock(cells.right - cells.left, cells.bottom - cells.top, std::move(texts));
}

bool TGameDocument::PasteCells(const TileBlock& block, int x0, int y0)
{
    const Arena* arena = pItsArenaManager->GetArena();
    const int right = std::min(arena->Width(), x0 + block.Width());
    const int bottom = std::min(arena->Height(), y0 + block.Height());
    std::vector<TCoordLong> cells;
    bool start = false;
    bool finish = false;
    for (int x = std::max(x0, 0); x < right; ++x)
        for (int y = std::max(y0, 0); y < bottom; ++y)
        {
            cells.emplace_back(x, y);
            const int type = std::atoi(block.Cell(x - x0, y - y0).c_str());
            start = start || type == kStartTile;
            finish = finish || type == kFinishTile;
        }
    if (cells.empty())
        return false;
    // The arena keeps one start and one finish tile: a pasted one replaces the old.
    std::vector<TCoordLong> replaced;
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
        {
            const int type = pItsArenaManager->TileAt(x, y)->Type();
            const bool inside = x >= x0 && x < right && y >= y0 && y < bottom;
            if (!inside && ((start && type == kStartTile) || (finish && type == kFinishTile)))
                replaced.emplace_back(x, y);
        }
    cells.insert(cells.end(), replaced.begin(), replaced.end());
    return EditCells(
        "Paste", cells,
        [&]
        {
            std::vector<std::pair<int, int>> order;
            for (const auto& at : pItsEditor->WormholeOrder())
                if (!(at.first >= x0 && at.first < right && at.second >= y0 && at.second < bottom))
                    order.push_back(at);
            // The pasted wormholes follow the arena's, in the block's own sequence.
            std::vector<std::pair<long, std::pair<int, int>>> pasted;
            for (int x = std::max(x0, 0); x < right; ++x)
                for (int y = std::max(y0, 0); y < bottom; ++y)
                {
                    const std::string& text = block.Cell(x - x0, y - y0);
                    pItsEditor->SetCell(x, y, text);
                    TileRecord record;
                    if (TileRecordFromText(text, record) && record.type == kWormHoleTile)
                        pasted.push_back({record.integer, {x, y}});
                }
            std::stable_sort(pasted.begin(), pasted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& p : pasted)
                order.push_back(p.second);
            for (const TCoordLong& c : replaced)
                pItsEditor->SetCell(int(c.x), int(c.y), "3 0 0");
            pItsEditor->SetWormholeOrder(order);
        });
}

bool TGameDocument::ClearCells(const TRect& cells, const std::string& name)
{
    std::vector<TCoordLong> touched;
    for (int x = cells.left; x < cells.right; ++x)
        for (int y = cells.top; y < cells.bottom; ++y)
            if (pItsArenaManager->TileAt(x, y)->Type() != kStartTile)
                touched.emplace_back(x, y);
    // The ball always has its start tile, so it stays.
    return EditCells(name, touched,
                     [&]
                     {
                         for (const TCoordLong& c : touched)
                             pItsEditor->SetCell(int(c.x), int(c.y), "2 0 0");
                     });
}

bool TGameDocument::TurnCells(const TRect& cells)
{
    const Arena* arena = pItsArenaManager->GetArena();
    const int w = cells.right - cells.left;
    const int h = cells.bottom - cells.top;
    if (cells.left + h > arena->Width() || cells.top + w > arena->Height())
    {
        Refuse("The turned selection would not fit in the arena.");
        return false;
    }
    const TileBlock block = Cells(cells);
    std::vector<TCoordLong> touched;
    for (int x = cells.left; x < cells.left + std::max(w, h); ++x)
        for (int y = cells.top; y < cells.top + std::max(w, h); ++y)
            if ((x < cells.right && y < cells.bottom) || (x < cells.left + h && y < cells.top + w))
                touched.emplace_back(x, y);
    return EditCells("Turn Selection", touched,
                     [&]
                     {
                         // Block cell (c, r) goes to (h − 1 − r, c); the wormholes keep their
                         // sequence.
                         auto turned = [&](int x, int y) {
                             return std::make_pair(cells.left + h - 1 - (y - cells.top),
                                                   cells.top + (x - cells.left));
                         };
                         std::vector<std::pair<int, int>> order = pItsEditor->WormholeOrder();
                         for (auto& at : order)
                             if (at.first >= cells.left && at.first < cells.right &&
                                 at.second >= cells.top && at.second < cells.bottom)
                                 at = turned(at.first, at.second);
                         for (const TCoordLong& c : touched)
                             pItsEditor->SetCell(int(c.x), int(c.y), "2 0 0");
                         for (int c = 0; c < w; ++c)
                             for (int r = 0; r < h; ++r)
                             {
                                 TileRecord record;
                                 if (!TileRecordFromText(block.Cell(c, r), record))
                                     continue;
                                 record.orientation = std::int16_t((record.orientation + 1) % 4);
                                 const auto [x, y] = turned(cells.left + c, cells.top + r);
                                 pItsEditor->SetCell(x, y, TileRecordText(record));
                             }
                         pItsEditor->SetWormholeOrder(order);
                     });
}

bool TGameDocument::CanUndo() const
{
    return !pItsArenaManager->IsRunning() && pItsEditor->History().CanUndo();
}

bool TGameDocument::CanRedo() const
{
    return !pItsArenaManager->IsRunning() && pItsEditor->History().CanRedo();
}

std::string TGameDocument::UndoName() const
{
    return pItsEditor->History().UndoName();
}

std::string TGameDocument::RedoName() const
{
    return pItsEditor->History().RedoName();
}

bool TGameDocument::Undo()
{
    if (pItsArenaManager->IsRunning())
    {
        Refuse("Stop the ball to undo.");
        return false;
    }
    pItsEditor->End();
    if (!pItsEditor->Undo())
        return false;
    InitializeGravityButton();
    HistoryChanged();
    PiecesChanged();
    return true;
}

bool TGameDocument::Redo()
{
    if (pItsArenaManager->IsRunning())
    {
        Refuse("Stop the ball to redo.");
        return false;
    }
    pItsEditor->End();
    if (!pItsEditor->Redo())
        return false;
    InitializeGravityButton();
    HistoryChanged();
    PiecesChanged();
    return true;
}

void TGameDocument::Refuse(const std::string& why)
{
    MessageBeep(0);
    if (TMessageBar* bar = App() ? App()->MessageBar() : nullptr)
        bar->SetText(why);
}

void TGameDocument::HistoryChanged()
{
    DirtyFlag = !pItsEditor->History().AtSaved();
    UpdateTitle();
}
