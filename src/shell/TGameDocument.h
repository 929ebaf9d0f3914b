#pragma once

#include "arena/ArenaHost.h"
#include "arena/BallTrail.h"
#include "ball/TCoordLong.h"
#include "platform/TFileDocument.h"
#include "platform/TPoint.h"
#include "platform/TSize.h"
#include "play/BallRestWatch.h"
#include "shell/FinishPanel.h"
#include "play/RunMessages.h"

#include <functional>
#include <memory>
#include <string>

class ArenaEditor;
class ArenaManager;
class Challenge;
class ChallengeSession;
class QuorvinApp;
class TDC;
class TileBlock;
struct TRect;

/// One arena as a document: owns the arena manager and the notes, reads and writes the
/// arena file, and keeps the changed flag. It is also what the arena manager asks for the
/// statistics window, the tile bar, the trails switch and the frame.
class TGameDocument : public TFileDocument, public ArenaHost
{
public:
    /// Size of the notes buffer, terminator included.
    static constexpr int kNotesSize = 2048;
    /// The number at the head of every arena file.

    /// A new 13 × 9 arena with the application's sound, empty notes, and the gravity
    /// button showing the arena's switch.
    explicit TGameDocument(TDocument* parent = nullptr);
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

    /// Marks the arena changed (without telling the views) and shows it in the title.
    void MarkChanged();
    /// The main window's title: "Quorvin - <name>", with " *" while the arena has changes.
    void UpdateTitle();
    /// Sets the gravity button (CM_GRAVITY) from the arena's gravity switch.
    void InitializeGravityButton();
    void ChangeSize(unsigned sizeType, TSize& size);
    /// Lays the arena out as the application's Square Tiles setting says (stretched to the
    /// view when there is no application).
    void ApplyLayout();
    /// One timer tick of the arena. With trails on, the ball is drawn at every update of
    /// the tick, so that its trail is one line and not a row of balls. Then the message bar
    /// tells when the run will not end by
    /// itself: as a run starts in an arena without a finish tile, and when the ball has
    /// come to rest (BallRestWatch); both offer Reset.
    void Timer(TDC& dc);
    /// The arena was reset: a note about the run goes from the message bar, which shows
    /// again what it showed before.
    void RunReset();
    ArenaManager* TheArenaManager() const { return pItsArenaManager; }

    // Challenges
    /// Turns this document into a play of `challenge` (identified in the progress by `id`):
    /// its arena replaces the open one, with no file, unchanged. False with the reason when
    /// the challenge's arena is refused (then nothing changed).
    bool StartChallenge(const Challenge& challenge, const std::string& id, std::string& whyNot);
    /// The challenge being played, or null in the sandbox.
    ChallengeSession* Session() const { return itsSession.get(); }
    /// A left click at `point` in a challenge: places the chosen piece in a free empty cell,
    /// turns a piece placed before; a fixed cell refuses with a beep and the reason. Each
    /// placing, turning and taking back is an undoable step, and the pieces left follow
    /// Undo and Redo.
    void ChallengeLButtonDown(TPoint point, TDC& dc);
    /// A right click in a challenge: a placed piece goes back to the pieces left.
    void ChallengeRButtonDown(TPoint point, TDC& dc);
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
    char* Notes() const { return pItsNotes; }

    // Editing. Every change of the arena goes through here, so that it can be refused and
    // taken back.
    /// Whether the cell (x, y) may be changed now; `why` says why not (the ball rolls in it).
    bool CanEdit(long x, long y, std::string& why) const;
    /// Runs `edit`, which changes the cells `cells` (and whatever the arena changes with
    /// them), as the undoable step `name` (or as part of the step already open). When one of
    /// the cells may not be changed nothing is done: the computer beeps, the message bar
    /// says why, and the answer is false.
    bool EditCells(const std::string& name, const std::vector<TCoordLong>& cells,
                   const std::function<void()>& edit);
    /// Opens a step that collects the edits until EndStep (a paint stroke).
    void BeginStep(const std::string& name);
    /// Opens the newest step again under `name`, to carry it on (a click that becomes a
    /// stroke); a new step when the newest cannot be carried on.
    void ContinueStep(const std::string& name);
    /// Closes the open step; what it changed can then be undone at once. True when it
    /// changed anything.
    bool EndStep();
    /// Switches the arena's gravity, as an undoable step.
    void SetGravity(bool on);
    /// Runs `edit`, which may change the notes and answers whether it did, as an undoable
    /// step.
    void EditNotes(const std::function<bool()>& edit);
    /// Resizes the arena to `width` × `height` cells (3–512) as ArenaResize does, anchored
    /// at the top left or centred, as one undoable step. Refused while the ball rolls (the
    /// run would start again): false, with a beep and the reason.
    bool ResizeArena(int width, int height, bool centred);
    /// Makes the arena a new one of `width` × `height` cells: a block wall, empty inside,
    /// the start tile at the right; unchanged, with an empty history.
    void NewArenaOfSize(int width, int height);
    /// The cells of the rectangle `cells` (in cells, right and bottom exclusive, inside the
    /// arena) as a block, for the clipboard.
    TileBlock Cells(const TRect& cells) const;
    /// Puts `block` with its top left cell at (x, y), as the undoable step "Paste"; the
    /// part outside the arena is left out. A start or finish tile of the block takes the
    /// place of the arena's own (which becomes a block). Refused as EditCells is.
    bool PasteCells(const TileBlock& block, int x, int y);
    /// Empties the cells of `cells` but the start tile, as the undoable step `name`.
    bool ClearCells(const TRect& cells, const std::string& name);
    /// Turns the block of `cells` a quarter turn clockwise about its top left cell, each
    /// tile with it, as one undoable step; cells it leaves become empty. Refused (false,
    /// with the reason) when the turned block does not fit in the arena.
    bool TurnCells(const TRect& cells);
    /// Takes back the last step (false when there is none, or the ball rolls: it is refused
    /// then, with a beep and a word on the message bar).
    bool Undo();
    /// Does the last undone step again; refused as Undo is.
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    /// The names of the steps Undo and Redo would take ("Place Elbow"), or empty.
    std::string UndoName() const;
    std::string RedoName() const;
    ArenaEditor& Editor() const { return *pItsEditor; }

    // ArenaHost
    StatsView* GetStatsView() override;
    bool PressTileButton(int id) override;
    bool TrailsOn() override;
    TPoint FramePosition() override;
    bool FrameZoomed() override;
    void ShowStatsView(TWindow* parent) override;

private:
    QuorvinApp* App() const;
    bool HasFinishTile() const;
    /// Shows `note` on the message bar (remembering what it showed before).
    void ShowRunNote(const std::string& note);
    /// Tells the player why an edit is refused: a beep and the message bar.
    void Refuse(const std::string& why);
    /// The changed flag follows the history; the title shows it.
    void HistoryChanged();

    /// The run has ended: with the ball in the finish, or (in a challenge) past the tick
    /// limit. Scores it, keeps the best and shows the finish panel.
    void RunEnded(bool finished);
    /// Puts `record` (a piece) into cell (x, y); the caller makes it an undoable step.
    void PlacePiece(int x, int y, const std::string& record, TDC& dc);
    /// The free cells of a challenge changed: the pieces left are counted again and shown.
    void PiecesChanged();
    void RefuseClick(const std::string& why);

    ArenaManager* pItsArenaManager;
    std::unique_ptr<ChallengeSession> itsSession;
    RunMessages itsRunMessages;
    FinishReport itsLastFinish;
    /// Ball updates of a timer tick at the normal speed (fast forward makes more).
    static constexpr long kNormalUpdatesPerTick = 3;
    long itsRunTicks = 0; ///< ball updates since the reset
    char* pItsNotes;
    std::unique_ptr<ArenaEditor> pItsEditor;
    /// Where the ball was drawn at each update of the tick, while trails are on.
    BallTrail itsTrail;
    BallRestWatch itsRestWatch;
    bool itsWasRunning = false;
    std::string itsRunNote;        ///< the note on the message bar, or empty
    std::string itsTextBeforeNote; ///< what the message bar showed before it
};
