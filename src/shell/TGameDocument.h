#pragma once

#include "arena/ArenaHost.h"
#include "arena/BallTrail.h"
#include "ball/TCoordLong.h"
#include "platform/TFileDocument.h"
#include "platform/TPoint.h"
#include "platform/TSize.h"
#include "play/BallRestWatch.h"
#include "play/PlaySession.h"
#include "play/RunMessages.h"
#include "shell/FinishPanel.h"
#include "shell/GameServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ArenaEditor;
class ArenaManager;
class Challenge;
class ChallengeSession;
class TDC;
class TileBlock;
struct TRect;

/// One arena as a document: reads and writes the arena file and keeps the changed flag and
/// the title. The play itself (the arena, its clock, its edits and their undo, a challenge)
/// is its PlaySession; the document tells the player, through the shell's services, what
/// the session refused or how a run ended. It is also what the arena asks for the
/// statistics window, the trails switch and the frame.
class TGameDocument : public TFileDocument, public ArenaHost
{
public:
    /// Size of the notes buffer, terminator included.
    static constexpr int kNotesSize = PlaySession::kNotesSize;

    /// A new 13 × 9 arena with empty notes, played through `services` (not owned; they
    /// outlive the document). Without services the document has no windows and no sound.
    explicit TGameDocument(GameServices& services = GameServices::None(),
                           TDocument* parent = nullptr);
    ~TGameDocument() override;

    // TDocument
    /// Reads the arena file (path given or the document's); a new document keeps its
    /// default arena. False when the file cannot be read or is refused as damaged: the
    /// arena is then as it was, and OpenError names the file, the line where a damaged file
    /// went wrong, and what is wrong.
    bool Open(int mode, const char* path = nullptr) override;
    bool Close() override;
    /// Writes the arena file when changed or forced; false when it could not be written
    /// (the old file stays, the changed flag stays set, the player is told why).
    bool Commit(bool force = false) override;
    /// Reads the file again unless `clear`; a file that can no longer be read is reported
    /// and leaves the arena as it was.
    bool Revert(bool clear = false) override;
    bool IsOpen() override;
    /// Connects the statistics window and the gravity button to this arena again.
    void Reactivate() override;

    /// The shell's services this document was made with.
    GameServices& Services() const { return itsServices; }
    /// The play of this document's arena.
    PlaySession& Play() const { return *pItsPlay; }

    /// Marks the arena changed (without telling the views) and shows it in the title.
    void MarkChanged();
    /// The main window's title: "Quorvin - <name>", with " *" while the arena has changes.
    void UpdateTitle();
    /// The gravity button (CM_GRAVITY) shows the arena's gravity switch again: the bars
    /// follow the commands' states.
    void InitializeGravityButton();
    void ChangeSize(unsigned sizeType, TSize& size);
    /// Lays the arena out as the Square Tiles setting says.
    void ApplyLayout();
    /// One timer tick of the arena: the session steps, then what it changed is drawn onto
    /// `dc` in a pass of its own.
    /// With trails on, the ball is drawn at every update of the tick, so that its trail is
    /// one line and not a row of balls. Then the message bar tells when the run will not end
    /// by itself: as a run starts in an arena without a finish tile, and when the ball has
    /// come to rest (BallRestWatch); both offer Reset.
    void Timer(TDC& dc);
    /// The arena was reset: a note about the run goes from the message bar, which shows
    /// again what it showed before.
    void RunReset();
    /// Whether the run has gone a tick or more since the reset, so that StepBack can go back.
    bool CanStepBack() const;
    /// Halts the ball and puts the arena where the run was one tick earlier (RunTimeline):
    /// silently, the statistics window then showing the figures and messages of that tick.
    void StepBack();
    /// Puts the arena where a run from the reset is after `tick` ticks, as StepBack does.
    void RestoreTick(long tick);
    ArenaManager* TheArenaManager() const;
    /// Called after every change of the arena through the history (an edit, Undo, Redo);
    /// empty by default. The view's RunWatch listens.
    std::function<void()> onArenaChanged;

    // Challenges
    /// Turns this document into a play of `challenge` (from the file named `name`, without
    /// its folder and extension): its arena replaces the open one, with no file, unchanged.
    /// The progress keeps it by its identity (ShareCode::Identity), and takes over what an
    /// older game kept for it under `name`. False with the reason when the challenge's arena
    /// is refused (then nothing changed).
    bool StartChallenge(const Challenge& challenge, const std::string& name, std::string& whyNot);
    /// The challenge being played, or null in the sandbox.
    ChallengeSession* Session() const;
    /// A left click on `cell` in a challenge: places the chosen piece in a free empty cell,
    /// turns a piece placed before; a fixed cell refuses with a beep and the reason. Each
    /// placing, turning and taking back is an undoable step, and the pieces left follow
    /// Undo and Redo. True when the cell changed.
    bool ChallengePlace(TCoordLong cell);
    /// A right click on `cell` in a challenge: a placed piece goes back to the pieces left.
    bool ChallengeTakeBack(TCoordLong cell);
    /// Places the solution arena `solution` in the challenge as one undoable step (see
    /// PlaySession::PlaceSolution); refused with the reason.
    bool PlaceSolution(std::string_view solution, std::string& why);
    /// The record of cell (x, y) as the editor keeps it ("5 1 0 200": reals in their shortest
    /// exact form); empty outside the arena.
    std::string CellRecord(int x, int y);
    /// Draws the mark of the fixed cells over the arena (a challenge only).
    void PaintFixedCells(TDC& dc);
    /// Shows the pieces left on the tile bar's hints and the message bar.
    void ShowPiecesLeft();
    /// How the last run ended, as the finish panel showed it.
    const FinishReport& LastFinish() const { return itsLastFinish; }
    /// The notes, at most kNotesSize − 1 characters and a terminator.
    char* Notes() const { return pItsPlay->Notes(); }
    /// The tile kind a click places; the tile bar's buttons show it.
    void ChooseKind(int type);

    // Editing: the session's edits, each refused with a beep and the reason on the message
    // bar when the session refuses it.
    bool CanEdit(long x, long y, std::string& why) const;
    /// Runs `edit`, which changes the cells `cells` (and whatever the arena changes with
    /// them), as the undoable step `name` (or as part of the step already open). When one of
    /// the cells may not be changed nothing is done: the computer beeps, the message bar
    /// says why, and the answer is false.
    bool EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                   const std::function<void()>& edit);
    /// Places a tile of `type` at `cell` as a click does (see PlaySession::PlaceTile).
    bool PlaceTile(TCoordLong cell, int type, bool turnSame, const std::string& name = "");
    void BeginStep(const std::string& name);
    void ContinueStep(const std::string& name);
    /// Closes the open step. True when it changed anything.
    bool EndStep();
    /// Switches the arena's gravity, as an undoable step.
    void SetGravity(bool on);
    /// Runs `edit`, which may change the notes and answers whether it did, as an undoable
    /// step.
    void EditNotes(const std::function<bool()>& edit);
    /// Resizes the arena (see PlaySession::ResizeArena); refused while the ball rolls and in
    /// a challenge.
    bool ResizeArena(int width, int height, bool centred);
    /// Makes the arena a new one of `width` × `height` cells, unchanged, with an empty
    /// history.
    void NewArenaOfSize(int width, int height);
    TileBlock Cells(const TRect& cells) const;
    bool PasteCells(const TileBlock& block, int x, int y);
    bool ClearCells(const TRect& cells, const std::string& name);
    bool TurnCells(const TRect& cells);
    /// Takes back the last step (false when there is none, or the ball rolls: it is refused
    /// then, with a beep and a word on the message bar).
    bool Undo();
    /// Does the last undone step again; refused as Undo is.
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    std::string UndoName() const;
    std::string RedoName() const;
    ArenaEditor& Editor() const;

    // ArenaHost
    StatsView* GetStatsView() override;
    bool PressTileButton(int id) override;
    bool TrailsOn() override;
    TPoint FramePosition() override;
    bool FrameZoomed() override;
    void ShowStatsView(TWindow* parent) override;

private:
    /// Shows `note` on the message bar (remembering what it showed before).
    void ShowRunNote(const std::string& note);
    /// Tells the player why an edit is refused: a beep and the message bar.
    void Refuse(const std::string& why);
    /// The changed flag follows the history; the title shows it.
    void HistoryChanged();
    /// After an edit of the session: `done` tells whether it was done; when not, `why`
    /// (when not empty) is told the player.
    bool Edited(bool done, const std::string& why);
    /// After a change of the cells: a ball that has not rolled since the reset goes to the
    /// start tile, and a ball shut inside a block goes back to the start.
    void KeepBallOnBoard();

    /// The run has ended: with the ball in the finish, or (in a challenge) past the tick
    /// limit. Scores it, keeps the best and shows the finish panel.
    void RunEnded();

    GameServices& itsServices;
    RunMessages itsRunMessages;
    std::unique_ptr<PlaySession> pItsPlay;
    FinishReport itsLastFinish;
    /// Where the ball was drawn at each update of the tick, while trails are on.
    BallTrail itsTrail;
    BallRestWatch itsRestWatch;
    bool itsWasRunning = false;
    /// While a tick is restored the statistics window hears nothing: it is shown once after.
    bool itsRestoring = false;
    std::string itsRunNote;        ///< the note on the message bar, or empty
    std::string itsTextBeforeNote; ///< what the message bar showed before it
};
