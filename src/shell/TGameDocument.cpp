/*
 * Joins one PlaySession to the shell: edits, undo and challenge moves go to the session, and its
 * answers come back as title, changed flag, message bar text or a beep. An edit such as PasteCells
 * passes through Edited, which either updates the history's state and the ball or tells the reason
 * for a refusal. Timer drives a run: it ticks the session, draws, and hands an ended run to
 * RunEnded for scoring. Figures and messages reach the statistics window through itsRunMessages,
 * which also keeps the lines for the finish report.
 */
#include "shell/TGameDocument.h"

#include "platform/Translate.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengeProgress.h"
#include "challenge/ReworkedChallenges.h"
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
#include "play/ArenaEditor.h"
#include "play/ArenaResize.h"
#include "play/ChallengeSession.h"
#include "play/RunTimeline.h"
#include "play/ShareCode.h"
#include "play/TileBlock.h"
#include "scoring/Stats.h"
#include "shell/ChallengeHelp.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/StatsDialog.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>

TGameDocument::TGameDocument(GameServices& services, TDocument* parent)
    : TFileDocument(parent), itsServices(services)
{
    // The other members are constructed by the time this body runs, so the session can be given
    // this object and may call back into it.
    pItsPlay = std::make_unique<PlaySession>(services.Sound(), this);
    SetMaxFileSize(ArenaFile::kMaxFileSize);
    InitializeGravityButton();
    ApplyLayout();
    // One tick may hold several updates; each adds a point to the trail that Timer empties before
    // and after the tick.
    pItsPlay->onUpdate = [this]
    {
        if (TrailsOn())
            itsTrail.Note(pItsPlay->Manager());
    };
}

TGameDocument::~TGameDocument()
{
    // The views draw through the arena manager; they go first.
    DeleteViews();
    // Done here and not left to the member destructors: itsTrail, which the session's onUpdate
    // callback uses, is declared later and would be destroyed before the session.
    pItsPlay.reset();
}

ArenaManager* TGameDocument::TheArenaManager() const
{
    return &pItsPlay->Manager();
}

ChallengeSession* TGameDocument::Session() const
{
    return pItsPlay->CurrentChallenge();
}

ArenaEditor& TGameDocument::Editor() const
{
    return pItsPlay->Editor();
}

namespace
{
// Why the file at `path` could not be read: plain words for a missing file and a folder,
// else the file service's reason (a pipe, a file too large, no permission).
std::string WhyNotReadable(const char* path, const std::string& reason)
{
    // With an error code passed in, a path that cannot be examined does not throw here.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return Tr("There is no such file.");
    if (std::filesystem::is_directory(status))
        return Tr("It is a folder, not a file.");
    // The full stop is added here, so a reason has to come without one.
    return (reason.empty() ? std::string(Tr("The file could not be read")) : reason) + ".";
}
} // namespace

bool TGameDocument::Open(int, const char* path)
{
    // A null path keeps the document's own; Revert relies on this to read the same file again.
    if (path)
        SetDocPath(path);
    // Clears the error of an earlier attempt, which would otherwise still be reported after a
    // successful one.
    SetOpenError("");
    if (GetDocPath())
    {
        // A folder opens as a file stream, and its first read throws: refuse it before.
        std::error_code error;
        // Stays null for a folder as well as for a stream that cannot be opened, so both end in
        // the same refusal below.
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
        std::string whyNot;
        int line = 0;
        if (!pItsPlay->Read(*is, whyNot, &line))
        {
            // The line goes after the path unless the reason names one already.
            std::string where = GetDocPath();
            if (line > 0 && whyNot.find(" in line ") == std::string::npos)
                where += ", line " + std::to_string(line) + ":";
            SetOpenError(where + "\n" + whyNot);
            return false;
        }
        InitializeGravityButton();
    }
    // The undo steps belong to the arena that was open before; applied to the one just read they
    // would change the wrong cells.
    pItsPlay->Editor().History().Clear();
    DirtyFlag = false;
    return true;
}

bool TGameDocument::Close()
{
    // Open and Commit each hold their stream in a local variable, so no stream is left to close
    // here.
    return true;
}

bool TGameDocument::Commit(bool force)
{
    // Nothing to write counts as success, so a caller can go on as after a real save.
    if (!IsDirty() && !force)
        return true;
    std::unique_ptr<TOutStream> os = OutStream(ofWrite);
    if (!os)
        return false;
    *os << pItsPlay->Text();
    // The stream's Close has the final word on whether the text was written. Returning before
    // MarkSaved and the base class's Commit keeps a failed write from counting as a save.
    if (!os->Close())
    {
        MessageBox(itsServices.MainWindow(),
                   TrArgs("The arena could not be saved to \"%1\":\n%2",
                          {std::string(GetDocPath()), os->Error()}),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    itsServices.RememberArena(GetDocPath());
    // Moves the point that AtSaved compares with in HistoryChanged, so undoing back to this state
    // later shows the arena as unchanged. The title is refreshed last because it reads the changed
    // flag.
    pItsPlay->MarkSaved();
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
        MessageBox(itsServices.MainWindow(),
                   std::string(Tr(TDocManager::kUnableToOpenText)) + "\n\n" + OpenError(),
                   "Quorvin", MB_OK | MB_ICONEXCLAMATION);
    return true;
}

bool TGameDocument::IsOpen()
{
    return false;
}

void TGameDocument::Reactivate()
{
    // Marking all figures as changed matters when another arena was shown before: Update writes
    // just the flagged ones, and the rest would keep the other arena's numbers.
    if (StatsView* view = GetStatsView())
    {
        view->SetStats(TheArenaManager()->GetStats());
        TheArenaManager()->GetStats()->DirtyAll();
        view->Update();
    }
    InitializeGravityButton();
}

void TGameDocument::InitializeGravityButton()
{
    // The button shows what the gravity command's check says, which is the arena's switch.
    itsServices.CommandsChanged();
}

void TGameDocument::MarkChanged()
{
    // The title is rewritten just on the step from unchanged to changed, so repeated calls during
    // an edit cost nothing.
    bool was = DirtyFlag;
    DirtyFlag = true;
    if (!was)
        UpdateTitle();
}

void TGameDocument::UpdateTitle()
{
    // A document being read in place of the open one has no title to show yet.
    TDecoratedFrame* frame = itsServices.MainWindow();
    if (frame && GetDocManager() && GetDocManager()->GetCurrentDoc() == this)
        frame->SetDocTitle(GetTitle() + (IsDirty() ? " *" : ""));
}

void TGameDocument::ChangeSize(unsigned, TSize& size)
{
    TheArenaManager()->SetArenaPixelSize(size);
}

void TGameDocument::ApplyLayout()
{
    TheArenaManager()->SetLayout(itsServices.SquareTilesAreOn() ? ArenaManager::Layout::Square
                                                                : ArenaManager::Layout::Stretch);
}

void TGameDocument::Timer(TDC& dc)
{
    // Tick fills the trail again through onUpdate, so what is drawn below belongs to this tick
    // alone.
    itsTrail.Clear();
    // The end is remembered and handled after Draw, so the last position of the ball is on the
    // screen before the finish panel comes up.
    const bool ended = pItsPlay->Tick();
    // What the tick changed is drawn, then the marks and the trail over it.
    TheArenaManager()->Draw(dc);
    if (ended)
        RunEnded();
    if (Session())
        PaintFixedCells(dc);
    if (TrailsOn())
        itsTrail.Draw(*TheArenaManager(), dc);
    itsTrail.Clear();

    // The player may have chosen another key for Reset, or none.
    const std::string resetKey = Resources::Accelerator(CM_RESET);
    const std::string offerReset =
        " " + TrArgs("Press %1 to reset.", {resetKey.empty() ? Tr("Reset") : resetKey});
    bool running = pItsPlay->IsRunning();
    // Comparing with the last tick's state finds the moment a run starts; without it the note
    // would be written at each tick and cover whatever else the bar shows.
    if (running && !itsWasRunning && !pItsPlay->HasFinishTile())
        ShowRunNote(Tr("This arena has no finish tile: the ball rolls until you stop it.") +
                    offerReset);
    itsWasRunning = running;
    if (itsRestWatch.Tick(*TheArenaManager()))
        ShowRunNote(Tr("The ball has come to rest.") + offerReset);
}

void TGameDocument::RunReset()
{
    // The next run starts with no memory of this one: the rest watch begins anew, and
    // itsWasRunning is false so that the start is noticed again.
    itsRestWatch.Forget();
    itsWasRunning = false;
    TMessageBar* bar = itsServices.MessageBar();
    // Whatever replaced the note since (a tile chosen) stays.
    if (bar && !itsRunNote.empty() && bar->GetText() == itsRunNote)
        bar->SetText(itsTextBeforeNote);
    itsRunNote.clear();
}

bool TGameDocument::CanStepBack() const
{
    return RunTimeline::TickOf(*pItsPlay) > 0;
}

void TGameDocument::StepBack()
{
    // The check keeps the target from going below 0: from tick 120 the arena goes to 119, and at
    // tick 0 nothing happens.
    if (CanStepBack())
        RestoreTick(RunTimeline::TickOf(*pItsPlay) - 1);
}

void TGameDocument::RestoreTick(long tick)
{
    // While this is set, GetStatsView cuts the window off, yet itsRunMessages still collects the
    // lines of the replayed ticks. It has to be cleared before Reactivate below, which needs the
    // window connected again to show the figures.
    itsRestoring = true;
    RunTimeline::Restore(*pItsPlay, tick);
    itsRestoring = false;
    RunReset();
    itsTrail.Clear();
    if (StatsView* window = itsServices.Statistics())
    {
        // The window is cleared directly and not through itsRunMessages, whose lines are about to
        // be posted.
        window->ClearMessages();
        for (const std::string& line : itsRunMessages.Lines())
            window->PostMessage(line.c_str());
        Reactivate();
    }
}

void TGameDocument::ShowRunNote(const std::string& note)
{
    TMessageBar* bar = itsServices.MessageBar();
    if (!bar)
        return;
    // When a second note follows while the first still shows, the older text is kept. Otherwise a
    // reset would bring back the first note instead of, say, the pieces left.
    if (itsRunNote.empty() || bar->GetText() != itsRunNote)
        itsTextBeforeNote = bar->GetText();
    itsRunNote = note;
    bar->SetText(note);
}

StatsView* TGameDocument::GetStatsView()
{
    // The run's messages are kept on the way to the statistics window, for the finish.
    StatsView* window = itsServices.Statistics();
    // The link is set at each request, so a window that appears or goes away is noticed. During a
    // restore the receiver is null, but the caller still gets itsRunMessages to write to.
    itsRunMessages.Forward(itsRestoring ? nullptr : window);
    return window ? &itsRunMessages : nullptr;
}

// ---- Challenges ------------------------------------------------------------------------------

bool TGameDocument::StartChallenge(const Challenge& challenge, const std::string& name,
                                   std::string& whyNot)
{
    // The progress knows a challenge by what it is, not by its file's name: two files of
    // one name are two challenges, and a renamed file keeps its stars.
    const std::string key = ShareCode::IdentityText(ShareCode::Identity(challenge));
    // The session decides first; title, progress and flags are touched after it has accepted, so a
    // refusal leaves them alone.
    if (!pItsPlay->StartChallenge(challenge, key, whyNot))
        return false;
    if (ChallengeProgress* progress = itsServices.Progress())
    {
        // Results may be filed under the file's name or, for a reworked challenge, under an
        // earlier identity; both are taken over into the one key used from now on.
        progress->Adopt(key, name);
        if (const std::string earlier = ReworkedChallenges::EarlierIdentity(name); !earlier.empty())
            progress->Adopt(key, earlier);
    }
    SetTitle(TrArgs("Challenge: %1", {challenge.ShownTitle()}).c_str());
    RunReset();
    // Cleared before UpdateTitle, which would otherwise show " *" for changes of the arena just
    // replaced.
    DirtyFlag = false;
    UpdateTitle();
    ShowPiecesLeft();
    itsServices.CommandsChanged();
    return true;
}

std::string TGameDocument::CellRecord(int x, int y)
{
    return pItsPlay->CellRecord(x, y);
}

bool TGameDocument::ChallengePlace(TCoordLong cell)
{
    std::string why;
    // Edited takes the reason by reference, so it sees what PlacePiece wrote into it, whichever of
    // the two arguments is evaluated first. The other edits here rely on the same.
    const bool done = Edited(pItsPlay->PlacePiece(int(cell.x), int(cell.y), why), why);
    if (done)
        ShowPiecesLeft();
    return done;
}

bool TGameDocument::ChallengeTakeBack(TCoordLong cell)
{
    std::string why;
    const bool done = Edited(pItsPlay->TakeBackPiece(int(cell.x), int(cell.y), why), why);
    if (done)
        ShowPiecesLeft();
    return done;
}

bool TGameDocument::PlaceSolution(std::string_view solution, std::string& why)
{
    // The reason goes back to the caller and is not shown here, unlike a refusal that passes
    // through Edited.
    if (!pItsPlay->PlaceSolution(solution, why))
        return false;
    HistoryChanged();
    ShowPiecesLeft();
    return true;
}

void TGameDocument::ChooseKind(int type)
{
    pItsPlay->ChooseKind(type);
    itsServices.CommandsChanged();
}

void TGameDocument::PaintFixedCells(TDC& dc)
{
    TBitmap* surface = dc.Surface();
    if (!Session() || !surface)
        return;
    // A dotted frame in one colour just inside each fixed cell: drawn again over itself, it
    // looks the same.
    constexpr std::uint32_t kMark = 0x00D8B040;
    for (const TCoordLong& at : pItsPlay->FixedMarks())
    {
        const TRect r = TheArenaManager()->TileRect(at.x, at.y);
        // Two pixels are set and two left out in turn: sums of 0 and 1 are drawn, 2 and 3 are not,
        // 4 is drawn again. The bounds are tested because a cell may reach past the surface.
        auto dot = [&](int px, int py)
        {
            if (px >= 0 && py >= 0 && px < surface->Width() && py < surface->Height() &&
                ((px + py) & 3) < 2)
                surface->SetPixel(px, py, kMark);
        };
        for (int px = r.left; px < r.right; ++px)
        {
            // The right and bottom edges are exclusive. In a cell from 0 to 40 the lines lie at 1
            // and 38, one pixel inside on either side.
            dot(px, r.top + 1);
            dot(px, r.bottom - 2);
        }
        for (int py = r.top; py < r.bottom; ++py)
        {
            dot(r.left + 1, py);
            dot(r.right - 2, py);
        }
        // The pixels were set on the bitmap itself, past the drawing calls of dc, so the changed
        // area has to be reported.
        dc.Invalidate(r);
    }
}

void TGameDocument::ShowPiecesLeft()
{
    ChallengeSession* session = Session();
    // In the sandbox this does nothing, which lets Undo and Redo call it without asking first.
    if (!session)
        return;
    std::string summary;
    for (const TileKind& kind : TileKinds())
    {
        const int left = session->PiecesLeft(kind.type);
        std::string hint = kind.buttonName;
        if (session->Stocks().size() && left > 0)
        {
            hint = TrArgs("%1 (%2 left)", {Tr(kind.buttonName), std::to_string(left)});
            summary += (summary.empty() ? "" : ", ") +
                       TrArgs("%1 %2", {std::to_string(left), Tr(kind.buttonName)});
        }
        // Also stored for a kind with none left, with its plain name, so that the count of an
        // earlier call does not stay in the hint.
        Resources::AddString(unsigned(kind.buttonId), hint);
    }
    if (TMessageBar* bar = itsServices.MessageBar())
        bar->SetText(summary.empty() ? std::string(Tr("No pieces left: roll the ball (F5)."))
                                     : TrArgs("Pieces left: %1.", {summary}));
}

void TGameDocument::RunEnded()
{
    const RunResult run = pItsPlay->Result();
    FinishReport r;
    r.finished = run.finished;
    r.score = run.score;
    r.bonuses = itsRunMessages.Lines();
    ChallengeProgress* progress = itsServices.Progress();
    if (ChallengeSession* session = Session())
    {
        const Challenge& c = session->GetChallenge();
        r.inChallenge = true;
        r.title = c.ShownTitle();
        r.twoStarScore = c.twoStarScore;
        r.threeStarScore = c.threeStarScore;
        r.tickLimit = c.tickLimit;
        r.stars = run.stars;
        session->RunEnded(r.stars);
        if (progress)
        {
            // Read before RecordRun, which may raise the stars; the report compares the run with
            // what was reached before it.
            r.previousStars = progress->ForChallenge(session->Id()).stars;
            const ChallengeProgress::Run metrics{r.stars, r.score, r.finished, run.ticks,
                                                 ChallengeHelp::PiecesUsed(*session)};
            // An unfinished run never gets to RecordRun, because the test before it stops the
            // expression. The best and the metrics are read afterwards so that they include this
            // run.
            r.newBest = r.finished && progress->RecordRun(session->Id(), metrics).run;
            r.best = progress->ForChallenge(session->Id()).best;
            r.metrics = ChallengeHelp::MetricsLines(progress->ForChallenge(session->Id()), metrics,
                                                    session->Figures());
        }
    }
    else if (progress && r.finished)
    {
        // Outside a challenge the arena is looked up by its text, so one that was never saved to a
        // file can have a best score too.
        const std::string arena = pItsPlay->Text();
        r.newBest = progress->RecordArena(arena, r.score);
        r.best = progress->ForArena(arena).best;
    }
    // A run that scored nothing has set no record worth the name.
    if (r.score <= 0)
        r.newBest = false;
    // An unfinished run in the sandbox has recorded nothing, so there is nothing to save.
    if (progress && (r.finished || Session()))
    {
        std::string why;
        if (!progress->Save(why))
            if (TMessageBar* bar = itsServices.MessageBar())
                bar->SetText(TrArgs("The best scores could not be kept: %1", {why}));
    }
    // Kept even when there is no panel to show it, so LastFinish can be asked in either case.
    itsLastFinish = r;
    if (FinishPanel* panel = itsServices.Finish())
        panel->ShowReport(r);
}

bool TGameDocument::PressTileButton(int id)
{
    // The arena has chosen the kind already; the tile bar shows the choice.
    if (!TileKinds::ForButton(id))
        return false;
    itsServices.CommandsChanged();
    return true;
}

bool TGameDocument::TrailsOn()
{
    return itsServices.TrailsAreOn();
}

TPoint TGameDocument::FramePosition()
{
    TDecoratedFrame* frame = itsServices.MainWindow();
    return frame ? frame->GetWindowRect().TopLeft() : TPoint();
}

bool TGameDocument::FrameZoomed()
{
    TDecoratedFrame* frame = itsServices.MainWindow();
    return frame && frame->IsZoomed();
}

void TGameDocument::ShowStatsView(TWindow*)
{
    StatsDialog* dialog = itsServices.Statistics();
    if (dialog)
        dialog->Open();
}

// ---- Editing -------------------------------------------------------------------------------

bool TGameDocument::Edited(bool done, const std::string& why)
{
    // There are three results: done, refused with a reason, and not done with an empty reason. The
    // last one passes silently, since there is nothing to tell the player.
    if (done)
    {
        HistoryChanged();
        KeepBallOnBoard();
    }
    else if (!why.empty())
        Refuse(why);
    return done;
}

void TGameDocument::KeepBallOnBoard()
{
    PlaySession& play = *pItsPlay;
    ArenaManager& manager = play.Manager();
    Tile* start = manager.GetStartTile();
    // A rolling ball is left to its run, and without a start tile there is no place to send it.
    if (play.IsRunning() || !start)
        return;
    // A ball that has not rolled since the reset waits on the start tile, wherever that is
    // now; and a ball never stays shut inside a block an edit or an undo put round it.
    const TCoordLong at = manager.GetBall()->Tile();
    Tile* under = manager.TileAt(at.x, at.y);
    const bool unrolled = play.Result().updates == 0;
    const bool onStart = under == start;
    // If the start tile is moved from (0, 0) to (3, 2) before the first update, the ball still
    // lies at (0, 0) and is reset. After 100 updates the same move leaves it where it is, unless
    // its cell now holds a block. Outside the arena the tile may be null, so it is tested before
    // its type is read.
    if ((unrolled && !onStart) || (under && under->Type() == kBlockTile))
    {
        // The session moves the ball back first; RunReset then removes a note about the run that
        // no longer applies.
        play.Reset();
        RunReset();
    }
}

bool TGameDocument::CanEdit(long x, long y, std::string& why) const
{
    return pItsPlay->CanEdit(x, y, why);
}

bool TGameDocument::EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                              const std::function<void()>& edit)
{
    std::string why;
    return Edited(pItsPlay->EditCells(name, cells, edit, why), why);
}

bool TGameDocument::PlaceTile(TCoordLong cell, int type, bool turnSame, const std::string& name)
{
    std::string why;
    return Edited(pItsPlay->PlaceTile(cell, type, turnSame, name, why), why);
}

void TGameDocument::BeginStep(const std::string& name)
{
    pItsPlay->BeginStep(name);
}

void TGameDocument::ContinueStep(const std::string& name)
{
    pItsPlay->ContinueStep(name);
}

bool TGameDocument::EndStep()
{
    // A step that changed nothing leaves flag and title alone and does not call onArenaChanged.
    if (!pItsPlay->EndStep())
        return false;
    HistoryChanged();
    return true;
}

void TGameDocument::SetGravity(bool on)
{
    // The switch has to be set before the button is refreshed, because the button shows the
    // arena's state.
    pItsPlay->SetGravity(on);
    HistoryChanged();
    InitializeGravityButton();
}

void TGameDocument::EditNotes(const std::function<bool()>& edit)
{
    pItsPlay->EditNotes(edit);
    HistoryChanged();
}

bool TGameDocument::ResizeArena(int width, int height, bool centred)
{
    std::string why;
    // After a refusal the run goes on as before, so its note and the rest watch are kept.
    if (!Edited(pItsPlay->ResizeArena(width, height, centred, why), why))
        return false;
    RunReset();
    return true;
}

void TGameDocument::NewArenaOfSize(int width, int height)
{
    // This is no undoable step and does not go through Edited, so the flag, the button, the run's
    // note and the title are each brought up to date here.
    pItsPlay->NewArena(width, height);
    DirtyFlag = false;
    InitializeGravityButton();
    RunReset();
    UpdateTitle();
}

TileBlock TGameDocument::Cells(const TRect& cells) const
{
    return pItsPlay->Cells(cells);
}

bool TGameDocument::PasteCells(const TileBlock& block, int x0, int y0)
{
    std::string why;
    return Edited(pItsPlay->PasteCells(block, x0, y0, why), why);
}

bool TGameDocument::ClearCells(const TRect& cells, const std::string& name)
{
    std::string why;
    return Edited(pItsPlay->ClearCells(cells, name, why), why);
}

bool TGameDocument::TurnCells(const TRect& cells)
{
    std::string why;
    return Edited(pItsPlay->TurnCells(cells, why), why);
}

bool TGameDocument::CanUndo() const
{
    return pItsPlay->CanUndo();
}

bool TGameDocument::CanRedo() const
{
    return pItsPlay->CanRedo();
}

std::string TGameDocument::UndoName() const
{
    return pItsPlay->UndoName();
}

std::string TGameDocument::RedoName() const
{
    return pItsPlay->RedoName();
}

bool TGameDocument::Undo()
{
    std::string why;
    if (!Edited(pItsPlay->Undo(why), why))
        return false;
    // The step taken back may have changed the gravity or a challenge's pieces, so both displays
    // are refreshed whatever it held.
    InitializeGravityButton();
    ShowPiecesLeft();
    return true;
}

bool TGameDocument::Redo()
{
    std::string why;
    if (!Edited(pItsPlay->Redo(why), why))
        return false;
    InitializeGravityButton();
    ShowPiecesLeft();
    return true;
}

void TGameDocument::Refuse(const std::string& why)
{
    // The beep comes first and does not depend on the message bar, so a refusal is noticed without
    // one.
    MessageBeep(0);
    if (TMessageBar* bar = itsServices.MessageBar())
        bar->SetText(why);
}

// The flag is worked out anew each time and not merely set: after a save, two edits and two undos,
// AtSaved holds again and the " *" goes.
void TGameDocument::HistoryChanged()
{
    // A challenge in play is no document to save: its progress is kept as it is played.
    DirtyFlag = !Session() && !pItsPlay->AtSaved();
    UpdateTitle();
    // Comes last so that a listener finds the flag and the title up to date. The test is needed
    // because calling an empty std::function throws.
    if (onArenaChanged)
        onArenaChanged();
}
